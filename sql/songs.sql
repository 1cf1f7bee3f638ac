-- Songs database: the song catalogue, its categories and genres, the rooms' playlists
-- and the rooms' status. Loaded with the mariadb client into an already created, current
-- database.
--
-- The tablet reaches it through the procedures below and a few plain statements on
-- `playlist`. Its sessions run with NO_BACKSLASH_ESCAPES; the procedures run with the
-- mode pinned here whatever the caller's mode, and their bodies hold no backslash
-- literals, so they mean the same under either mode.

SET NAMES utf8mb4;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

CREATE TABLE golongan (
  idgolongan INT NOT NULL,
  golongan VARCHAR(50) NOT NULL,
  PRIMARY KEY (idgolongan)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The tablet's category labels are fixed by id, so these rows are part of the schema.
INSERT INTO golongan (idgolongan, golongan) VALUES
  (1, 'INDONESIA'), (2, 'WESTERN'), (3, 'MANDARIN'), (4, 'DAERAH'), (5, 'CHILDREN'),
  (6, 'MALAYSIA'), (7, 'INDIA'), (8, 'JEPANG'), (9, 'KOREA'), (10, 'ROHANI'),
  (11, 'HOUSE MUSIC'), (12, 'EDM');

CREATE TABLE genre (
  idgenre INT NOT NULL,
  genre VARCHAR(50) NOT NULL,
  PRIMARY KEY (idgenre)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT INTO genre (idgenre, genre) VALUES
  (1, 'POP'), (2, 'ROCK'), (3, 'DANGDUT'), (4, 'BALLAD'), (5, 'JAZZ'), (6, 'R&B'),
  (7, 'KERONCONG'), (8, 'CAMPURSARI'), (9, 'HIP HOP'), (10, 'DANCE'), (11, 'RELIGI'),
  (12, 'ANAK-ANAK'), (13, 'TRADISIONAL');

-- One row per song. The list modes select on:
--   Hits     hits = 1 (chosen by the venue)
--   New      tglmasuk (the day the song joined the catalogue)
--   Popular  diputar (how often the room players have played it)
--   HD       hd = 1 (the video is high definition)
-- The indexes serve the search as the guest types: a title or artist prefix, in all
-- categories or in one, read in the order the list shows. InnoDB appends idlagu to
-- every secondary key, so the (judul, artis) keys cover the rows a search returns.
CREATE TABLE lagu (
  idlagu INT NOT NULL AUTO_INCREMENT,
  judul VARCHAR(150) NOT NULL,
  artis VARCHAR(150) NOT NULL,
  idgolongan INT NOT NULL,
  idgenre INT NOT NULL,
  hits TINYINT NOT NULL DEFAULT 0,
  hd TINYINT NOT NULL DEFAULT 0,
  tglmasuk DATE NOT NULL,
  diputar INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idlagu),
  KEY ix_judul (judul, artis),
  KEY ix_artis (artis, judul),
  KEY ix_golongan_judul (idgolongan, judul, artis),
  KEY ix_golongan_artis (idgolongan, artis, judul),
  KEY ix_tglmasuk (tglmasuk),
  KEY ix_golongan_tglmasuk (idgolongan, tglmasuk),
  KEY ix_diputar (diputar),
  KEY ix_golongan_diputar (idgolongan, diputar),
  KEY ix_genre (idgenre),
  CONSTRAINT fk_lagu_golongan FOREIGN KEY (idgolongan) REFERENCES golongan (idgolongan),
  CONSTRAINT fk_lagu_genre FOREIGN KEY (idgenre) REFERENCES genre (idgenre)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Each room's queue. Playing order is idplaylist ascending; the tablet moves an entry
-- to the top by giving it 0 and renumbering the others from 10 (it parks an earlier
-- top entry at 1000 meanwhile), so idplaylist is neither dense nor, while that runs,
-- unique: id keeps rows apart and breaks ties by the order they were added.
CREATE TABLE playlist (
  id BIGINT NOT NULL AUTO_INCREMENT,
  namaroom VARCHAR(50) NOT NULL,
  idplaylist INT NOT NULL,
  ukey VARCHAR(20) NOT NULL,
  idlagu INT NOT NULL,
  waktu DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id),
  KEY ix_room_order (namaroom, idplaylist),
  KEY ix_room_key (namaroom, ukey)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Status of each room, kept by the venue's front desk and the room's player. id is the
-- room's idroom in the authentification database.
CREATE TABLE room (
  id INT NOT NULL,
  namaroom VARCHAR(50) NOT NULL,
  status TINYINT NOT NULL DEFAULT 0,   -- 1 ACTIVE (guests checked in), 0 NOT ACTIVE
  players TINYINT NOT NULL DEFAULT 0,  -- 1 the room's player is running, 0 not
  jam DATETIME NULL,                   -- start of the current session; NULL while idle
  durasi INT NOT NULL DEFAULT 0,       -- minutes booked for the session
  `user` VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY uq_namaroom (namaroom)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER $$

-- The LIKE pattern for one typed search text, used with ESCAPE '!' and matched from the
-- start of the title or artist. Kind 2 (a plain word of letters and digits) is taken
-- literally. Any other kind is a pattern: '%' (the tablet's blank) matches any run of
-- characters and a backslash before '%' makes it a literal percent sign; every other
-- character, '_' and backslash included, stands for itself.
CREATE FUNCTION search_like_pattern(p_kind INT,
                                    p_text VARCHAR(300) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci)
  RETURNS VARCHAR(1000) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci
  DETERMINISTIC NO SQL
BEGIN
  DECLARE pattern VARCHAR(1000) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
  SET pattern = REPLACE(REPLACE(COALESCE(p_text, ''), '!', '!!'), '_', '!_');
  IF p_kind = 2 THEN
    SET pattern = REPLACE(pattern, '%', '!%');
  ELSE
    SET pattern = REPLACE(pattern, CONCAT(CHAR(92 USING utf8mb4), '%'), '!%');
  END IF;
  RETURN CONCAT(pattern, '%');
END$$

-- The search statement for one CariJudulArtis call. Numbers go into the text as
-- decimals; the title and artist patterns are its '?' parameters, title first.
-- Every ordering ends in idlagu, so a later page continues an earlier one exactly.
CREATE FUNCTION search_statement(p_mode INT, p_category INT, p_genre INT, p_by_title BOOLEAN,
                                 p_by_artist BOOLEAN, p_new_since DATE, p_skip INT, p_count INT)
  RETURNS TEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE filters TEXT CHARACTER SET utf8mb4 DEFAULT '';
  DECLARE ordering TEXT CHARACTER SET utf8mb4;
  IF p_category <> 0 THEN
    SET filters = CONCAT(filters, ' AND idgolongan = ', p_category);
  END IF;
  IF p_genre <> 0 THEN
    SET filters = CONCAT(filters, ' AND idgenre = ', p_genre);
  END IF;
  CASE p_mode
    WHEN 1 THEN SET filters = CONCAT(filters, ' AND hits = 1');
    WHEN 2 THEN
      -- An empty catalogue has no newest day, and so no new songs.
      SET filters = CONCAT(filters, COALESCE(CONCAT(' AND tglmasuk >= DATE ''', p_new_since, ''''),
                                             ' AND FALSE'));
    WHEN 3 THEN SET filters = CONCAT(filters, ' AND diputar > 0');
    WHEN 4 THEN SET filters = CONCAT(filters, ' AND hd = 1');
    ELSE BEGIN END;
  END CASE;
  IF p_by_title THEN
    SET filters = CONCAT(filters, ' AND judul LIKE ? ESCAPE ''!''');
  END IF;
  IF p_by_artist THEN
    SET filters = CONCAT(filters, ' AND artis LIKE ? ESCAPE ''!''');
  END IF;
  SET ordering = CASE
    WHEN p_mode = 2 THEN 'tglmasuk DESC, idlagu DESC'
    WHEN p_mode = 3 THEN 'diputar DESC, idlagu DESC'
    WHEN p_by_artist AND NOT p_by_title THEN 'artis, judul, idlagu'
    ELSE 'judul, artis, idlagu'
  END;
  RETURN CONCAT('SELECT judul, artis, idlagu FROM lagu WHERE TRUE', filters, ' ORDER BY ', ordering,
                ' LIMIT ', p_skip, ', ', p_count);
END$$

-- Song search. p_kind: 2 plain word, 1 pattern (see search_like_pattern).
-- p_category: idgolongan, 0 all. p_genre: idgenre, 0 all. p_mode: 0 Songlist, 1 Hits,
-- 2 New (joined within 90 days of the newest song; newest first), 3 Popular (played at
-- least once; most played first), 4 HD; any other value lists like Songlist.
-- An empty pattern does not restrict. Songlist, Hits and HD are in title order, or in
-- artist order when only an artist pattern is given. The call leaves out the first
-- p_skip rows and returns at most p_count after them.
CREATE PROCEDURE CariJudulArtis(
  IN p_kind INT, IN p_category INT, IN p_genre INT, IN p_mode INT,
  IN p_title VARCHAR(300) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci,
  IN p_artist VARCHAR(300) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci,
  IN p_skip INT, IN p_count INT)
  READS SQL DATA
BEGIN
  DECLARE by_title BOOLEAN DEFAULT COALESCE(p_title, '') <> '';
  DECLARE by_artist BOOLEAN DEFAULT COALESCE(p_artist, '') <> '';
  DECLARE title_pattern VARCHAR(1000) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci
    DEFAULT search_like_pattern(p_kind, p_title);
  DECLARE artist_pattern VARCHAR(1000) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci
    DEFAULT search_like_pattern(p_kind, p_artist);
  DECLARE new_since DATE DEFAULT NULL;
  DECLARE statement_text TEXT CHARACTER SET utf8mb4;

  IF p_mode = 2 THEN
    SET new_since = (SELECT MAX(tglmasuk) FROM lagu) - INTERVAL 90 DAY;
  END IF;
  SET statement_text = search_statement(COALESCE(p_mode, 0), COALESCE(p_category, 0),
                                        COALESCE(p_genre, 0), by_title, by_artist, new_since,
                                        GREATEST(COALESCE(p_skip, 0), 0), GREATEST(COALESCE(p_count, 0), 0));
  PREPARE cari_judul_artis FROM statement_text;
  IF by_title AND by_artist THEN
    EXECUTE cari_judul_artis USING title_pattern, artist_pattern;
  ELSEIF by_title THEN
    EXECUTE cari_judul_artis USING title_pattern;
  ELSEIF by_artist THEN
    EXECUTE cari_judul_artis USING artist_pattern;
  ELSE
    EXECUTE cari_judul_artis;
  END IF;
  DEALLOCATE PREPARE cari_judul_artis;
END$$

-- The room's playlist in playing order.
CREATE PROCEDURE ListPlayList(IN p_room VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci)
  READS SQL DATA
BEGIN
  -- An entry whose song has left the catalogue still shows, so that it can be removed.
  SELECT COALESCE(l.judul, '') AS judul, COALESCE(l.artis, '') AS artis, p.idplaylist, p.idlagu, p.ukey
  FROM playlist p
  LEFT JOIN lagu l ON l.idlagu = p.idlagu
  WHERE p.namaroom = p_room
  ORDER BY p.idplaylist, p.id;
END$$

-- Appends the song to the end of the room's playlist.
CREATE PROCEDURE SavePlaylist(IN p_song INT,
                              IN p_room VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci,
                              IN p_key VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci)
  MODIFIES SQL DATA
BEGIN
  DECLARE message VARCHAR(128);
  DECLARE next_number INT;
  -- The room's turn is named after the room as the rows compare it (case, accents and
  -- trailing blanks aside, by the column's collation): its weights without the trailing
  -- blanks' ones, so 'R1' and 'r1 ' take the same turn.
  DECLARE room_lock VARCHAR(64) DEFAULT CONCAT('playlist ', MD5(CONCAT(DATABASE(), '/',
    TRIM(TRAILING '0209' FROM HEX(WEIGHT_STRING(p_room))))));
  -- Whatever fails, the room's turn is given back.
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    DO RELEASE_LOCK(room_lock);
    RESIGNAL;
  END;
  IF NOT EXISTS (SELECT 1 FROM lagu WHERE idlagu = p_song) THEN
    SET message = CONCAT('Song ', COALESCE(p_song, 'NULL'), ' is not in the catalogue');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = message;
  END IF;
  -- Adds to one room take turns, so two tablets adding at once cannot draw the same
  -- number. The number is read without locking any part of the index, and the row is
  -- written with VALUES: an INSERT ... SELECT held the table's auto-increment lock while
  -- it locked index ranges, and a neighbouring room's change at the same moment
  -- deadlocked with it; the server then undid the add, and the guest's song was lost.
  IF COALESCE(GET_LOCK(room_lock, 10), 0) <> 1 THEN
    SIGNAL SQLSTATE '40001' SET MESSAGE_TEXT = 'The playlist is busy: the song was not added';
  END IF;
  SELECT COALESCE(MAX(idplaylist), 0) + 1 INTO next_number FROM playlist WHERE namaroom = p_room;
  INSERT INTO playlist (namaroom, idplaylist, ukey, idlagu) VALUES (p_room, next_number, p_key, p_song);
  DO RELEASE_LOCK(room_lock);
END$$

-- Removes the room's entry with that idplaylist (the earliest added, should two share it).
CREATE PROCEDURE DeleteLaguPlaylist(IN p_entry INT,
                                    IN p_room VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci)
  MODIFIES SQL DATA
BEGIN
  DELETE FROM playlist WHERE namaroom = p_room AND idplaylist = p_entry ORDER BY id LIMIT 1;
END$$

-- Swaps the places of the room's two entries by exchanging their idplaylist values.
-- Nothing changes unless both entries exist.
CREATE PROCEDURE GantiUrutanPlaylist(IN p_entry INT, IN p_other INT,
                                     IN p_room VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci)
  MODIFIES SQL DATA
BEGIN
  DECLARE row_a BIGINT DEFAULT (SELECT id FROM playlist
                                WHERE namaroom = p_room AND idplaylist = p_entry ORDER BY id LIMIT 1);
  DECLARE row_b BIGINT DEFAULT (SELECT id FROM playlist
                                WHERE namaroom = p_room AND idplaylist = p_other ORDER BY id LIMIT 1);
  IF row_a IS NOT NULL AND row_b IS NOT NULL AND row_a <> row_b THEN
    UPDATE playlist
    SET idplaylist = IF(id = row_a, p_other, p_entry)
    WHERE id IN (row_a, row_b);
  END IF;
END$$

CREATE PROCEDURE SelectLaguView(IN p_song INT)
  READS SQL DATA
BEGIN
  SELECT judul, artis FROM lagu WHERE idlagu = p_song;
END$$

CREATE PROCEDURE ViewKategori()
  READS SQL DATA
BEGIN
  SELECT golongan, idgolongan FROM golongan ORDER BY idgolongan;
END$$

-- The room's status by its id; no row for an unknown room.
CREATE PROCEDURE CekRoom_id(IN p_room_id INT)
  READS SQL DATA
BEGIN
  SELECT status, players, jam, durasi, namaroom, `user` FROM room WHERE id = p_room_id;
END$$

DELIMITER ;
