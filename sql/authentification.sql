-- Authentification database: the pairing codes that tie a tablet to its room and to the
-- address of the room's player. Loaded with the mariadb client into an already created,
-- current database (its name is always "authentification").

SET NAMES utf8mb4;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

-- A code matches only as typed: binary and without trailing-blank padding.
CREATE TABLE remote (
  kode VARCHAR(20) CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin NOT NULL,
  idroom INT NOT NULL,              -- id of the room's row in the songs database's room table
  port INT NOT NULL,                -- TCP port of the room's player
  channel VARCHAR(20) NOT NULL DEFAULT '',
  ip_address VARCHAR(45) NOT NULL,  -- address of the room's player
  PRIMARY KEY (kode),
  KEY ix_idroom (idroom)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER $$

-- The room and player of a pairing code; no row for an unknown code.
CREATE PROCEDURE remote_room(IN p_code VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin)
  READS SQL DATA
BEGIN
  SELECT idroom, port, channel, ip_address FROM remote WHERE kode = p_code;
END$$

DELIMITER ;
