-- Transactions database: the rooms' check-in state, the food and drink menu, orders,
-- operator calls and song requests. Loaded with the mariadb client into an already
-- created, current database.
--
-- The tablet reads `kamar` and writes orders with plain statements; everything else
-- goes through the procedures below.

SET NAMES utf8mb4;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

-- Rooms as the front desk sells them. The tablet orders only for a room whose name
-- matches exactly one row with jual = 1 and statuschekin = 1, so names are not unique
-- here: the front desk may keep a retired room under its old name.
CREATE TABLE kamar (
  idkamar INT NOT NULL AUTO_INCREMENT,
  namakamar VARCHAR(50) NOT NULL,
  orderid VARCHAR(30) NOT NULL DEFAULT '',  -- the open bill of the current stay
  jual TINYINT NOT NULL DEFAULT 1,          -- 1 the room is in service
  statuschekin TINYINT NOT NULL DEFAULT 0,  -- 1 guests are checked in
  PRIMARY KEY (idkamar),
  KEY ix_namakamar (namakamar)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Menu categories (food, drinks, ...).
CREATE TABLE kategori (
  id INT NOT NULL AUTO_INCREMENT,
  kategori VARCHAR(50) NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Menu items. idmenu is the kitchen's item code, text as the order lines carry it.
CREATE TABLE menu (
  idmenu VARCHAR(20) NOT NULL,
  menu VARCHAR(50) NOT NULL,
  hargajual DECIMAL(12, 2) NOT NULL,
  idkategori INT NOT NULL,
  tersedia TINYINT NOT NULL DEFAULT 1,  -- 0 hides the item from the tablets
  PRIMARY KEY (idmenu),
  KEY ix_kategori_menu (idkategori, menu),
  CONSTRAINT fk_menu_kategori FOREIGN KEY (idkategori) REFERENCES kategori (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Order headers. co is "RO" + yyMMdd + a four-digit sequence of the day over all rooms;
-- tablets number their orders themselves, so the unique key is what stops two of them
-- from writing the same code.
CREATE TABLE torder_room (
  id INT NOT NULL AUTO_INCREMENT,
  co VARCHAR(20) NOT NULL,
  idroom INT NOT NULL,        -- idkamar of the ordering room
  jamorder DATETIME NOT NULL,
  catatan TEXT NOT NULL,      -- note for the whole order
  status TINYINT NOT NULL DEFAULT 1,  -- 1 new; later values belong to the kitchen
  PRIMARY KEY (id),
  UNIQUE KEY uq_co (co),
  KEY ix_jamorder (jamorder)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Order lines.
CREATE TABLE torderroom_rinci (
  id INT NOT NULL AUTO_INCREMENT,
  co VARCHAR(20) NOT NULL,
  idmenu VARCHAR(20) NOT NULL,
  qty INT NOT NULL,
  idorder VARCHAR(30) NOT NULL,     -- orderid of the room's kamar row: the bill it goes on
  catatan VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY ix_co (co),
  KEY ix_idorder (idorder),
  CONSTRAINT fk_rinci_order FOREIGN KEY (co) REFERENCES torder_room (co) ON DELETE CASCADE,
  CONSTRAINT ck_rinci_qty CHECK (qty > 0)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Operator calls from the rooms, for the operator's screen.
CREATE TABLE caller (
  id INT NOT NULL AUTO_INCREMENT,
  namaroom VARCHAR(50) NOT NULL,
  jenis TINYINT NOT NULL,     -- 1 "call", 2 "callit": the skin's two call buttons
  waktu DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  status TINYINT NOT NULL DEFAULT 0,  -- 0 waiting, 1 answered
  PRIMARY KEY (id),
  KEY ix_status_waktu (status, waktu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Songs the guests wish the venue had.
CREATE TABLE song_request (
  id INT NOT NULL AUTO_INCREMENT,
  namaroom VARCHAR(50) NOT NULL,
  nama VARCHAR(100) NOT NULL DEFAULT '',
  email VARCHAR(100) NOT NULL DEFAULT '',
  telp VARCHAR(30) NOT NULL DEFAULT '',
  judul1 VARCHAR(150) NOT NULL DEFAULT '',
  artis1 VARCHAR(150) NOT NULL DEFAULT '',
  judul2 VARCHAR(150) NOT NULL DEFAULT '',
  artis2 VARCHAR(150) NOT NULL DEFAULT '',
  judul3 VARCHAR(150) NOT NULL DEFAULT '',
  artis3 VARCHAR(150) NOT NULL DEFAULT '',
  judul4 VARCHAR(150) NOT NULL DEFAULT '',
  artis4 VARCHAR(150) NOT NULL DEFAULT '',
  judul5 VARCHAR(150) NOT NULL DEFAULT '',
  artis5 VARCHAR(150) NOT NULL DEFAULT '',
  waktu DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id),
  KEY ix_waktu (waktu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER $$

CREATE PROCEDURE ViewCategoryMenu()
  READS SQL DATA
BEGIN
  SELECT kategori, id FROM kategori ORDER BY id;
END$$

-- The category's items the kitchen offers now, by name.
CREATE PROCEDURE ViewItemMenu(IN p_category INT)
  READS SQL DATA
BEGIN
  SELECT menu, hargajual, idmenu FROM menu
  WHERE idkategori = p_category AND tersedia = 1
  ORDER BY menu, idmenu;
END$$

-- Records an operator call of kind 1 ("call") or 2 ("callit") for the room.
CREATE PROCEDURE Caller(IN p_room VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci,
                        IN p_kind INT)
  MODIFIES SQL DATA
BEGIN
  DECLARE message VARCHAR(128);
  IF p_kind IS NULL OR p_kind NOT IN (1, 2) THEN
    SET message = CONCAT('Unknown operator call kind ', COALESCE(p_kind, 'NULL'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = message;
  END IF;
  INSERT INTO caller (namaroom, jenis) VALUES (p_room, p_kind);
END$$

-- Stores a guest's song request; titles and artists come in row pairs. Texts longer
-- than their column are refused rather than cut, so a request is never changed.
CREATE PROCEDURE SaveSongRequest(
    IN p_room VARCHAR(50) CHARACTER SET utf8mb4, IN p_nama VARCHAR(100) CHARACTER SET utf8mb4,
    IN p_email VARCHAR(100) CHARACTER SET utf8mb4, IN p_telp VARCHAR(30) CHARACTER SET utf8mb4,
    IN p_judul1 VARCHAR(150) CHARACTER SET utf8mb4, IN p_artis1 VARCHAR(150) CHARACTER SET utf8mb4,
    IN p_judul2 VARCHAR(150) CHARACTER SET utf8mb4, IN p_artis2 VARCHAR(150) CHARACTER SET utf8mb4,
    IN p_judul3 VARCHAR(150) CHARACTER SET utf8mb4, IN p_artis3 VARCHAR(150) CHARACTER SET utf8mb4,
    IN p_judul4 VARCHAR(150) CHARACTER SET utf8mb4, IN p_artis4 VARCHAR(150) CHARACTER SET utf8mb4,
    IN p_judul5 VARCHAR(150) CHARACTER SET utf8mb4, IN p_artis5 VARCHAR(150) CHARACTER SET utf8mb4)
  MODIFIES SQL DATA
BEGIN
  INSERT INTO song_request (namaroom, nama, email, telp, judul1, artis1, judul2, artis2,
                            judul3, artis3, judul4, artis4, judul5, artis5)
  VALUES (p_room, p_nama, p_email, p_telp, p_judul1, p_artis1, p_judul2, p_artis2,
          p_judul3, p_artis3, p_judul4, p_artis4, p_judul5, p_artis5);
END$$

DELIMITER ;
