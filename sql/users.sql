-- The tablets' account on a venue's server: the one built-in pair the tablet uses for
-- all three databases. Load it as an administrator after the three databases exist
-- under these names (table grants need their tables).
--
-- The password is built into every tablet and a guest can reach the tablet, so the
-- account may do only what the tablet does: call the procedures, move playlist entries,
-- read the check-in state and write orders and song requests.

CREATE USER IF NOT EXISTS 'roomdeck'@'%' IDENTIFIED BY 'karaoke-tablet';
CREATE USER IF NOT EXISTS 'roomdeck'@'localhost' IDENTIFIED BY 'karaoke-tablet';
-- An existing account keeps its grants but gets the built-in password back.
ALTER USER 'roomdeck'@'%' IDENTIFIED BY 'karaoke-tablet';
ALTER USER 'roomdeck'@'localhost' IDENTIFIED BY 'karaoke-tablet';

GRANT EXECUTE ON roomdeck_songs.* TO 'roomdeck'@'%', 'roomdeck'@'localhost';
GRANT SELECT, UPDATE ON roomdeck_songs.playlist TO 'roomdeck'@'%', 'roomdeck'@'localhost';

GRANT EXECUTE ON authentification.* TO 'roomdeck'@'%', 'roomdeck'@'localhost';

GRANT EXECUTE ON roomdeck_transaksi.* TO 'roomdeck'@'%', 'roomdeck'@'localhost';
GRANT SELECT ON roomdeck_transaksi.kamar TO 'roomdeck'@'%', 'roomdeck'@'localhost';
GRANT SELECT, INSERT ON roomdeck_transaksi.torder_room TO 'roomdeck'@'%', 'roomdeck'@'localhost';
GRANT INSERT ON roomdeck_transaksi.torderroom_rinci TO 'roomdeck'@'%', 'roomdeck'@'localhost';
GRANT INSERT ON roomdeck_transaksi.song_request TO 'roomdeck'@'%', 'roomdeck'@'localhost';
