-- The songs database's second-chance search: CariPintar and the index it reads. Loaded
-- after songs.sql into the same database; a database without it still serves every
-- other call. Then fill hanzi_pinyin (scripts/pinyin-initials) and build the index once:
--
--   CALL BangunCariPintar();
--
-- Triggers on lagu keep the index up to date from then on.
--
-- Every text is folded the same way, by cari_lipat: capitals, apostrophes dropped (DON'T
-- is DONT), every other run of characters that are neither letters nor digits a single
-- blank, each Chinese character a word of its own. Case and accents need no folding: the
-- tables compare under utf8mb4_unicode_ci, where CAFE equals CAFÉ.
--
-- Like songs.sql, the bodies hold no backslash literals, so they mean the same under
-- NO_BACKSLASH_ESCAPES: a backreference's backslash is CONVERT(CHAR(92) USING utf8mb4), in the
-- texts' collation.

-- Literals in the routines take this collation, the same as the tables' texts.
SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

-- The first letter of the Mandarin reading of each Chinese character, by code point.
CREATE TABLE hanzi_pinyin (
  kode INT UNSIGNED NOT NULL,
  awal CHAR(1) CHARACTER SET ascii NOT NULL,
  PRIMARY KEY (kode)
) ENGINE=InnoDB;

-- One row per song and field (bidang 1 title, 0 artist, as the tablet's title/artist
-- choice): the folded words between blanks (' DONT STOP ME NOW '), the same without
-- blanks (DONTSTOPMENOW), the words' initials (DSMN; a Chinese character gives the
-- initial of its reading), and whether the field holds Chinese characters. Like every
-- index row it carries what the category and the list modes choose by: idgolongan,
-- tglmasuk, and in mode_bits the bit 1 << mode of each of Hits (1), Popular (3) and
-- HD (4) the song belongs to.
CREATE TABLE cari_teks (
  bidang TINYINT NOT NULL,
  idlagu INT NOT NULL,
  teks VARCHAR(400) NOT NULL,
  rata VARCHAR(300) NOT NULL,
  inisial VARCHAR(150) NOT NULL,
  hanzi BOOLEAN NOT NULL,
  idgolongan INT NOT NULL,
  mode_bits TINYINT NOT NULL,
  tglmasuk DATE NOT NULL,
  PRIMARY KEY (idlagu, bidang),
  KEY ix_rata (bidang, rata),
  KEY ix_inisial (bidang, inisial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per song, field and folded word, read in word order: the row carries the
-- field's whole folded text, so the other typed words are checked without another read.
CREATE TABLE cari_kata (
  bidang TINYINT NOT NULL,
  kata VARCHAR(150) NOT NULL,
  idlagu INT NOT NULL,
  idgolongan INT NOT NULL,
  mode_bits TINYINT NOT NULL,
  tglmasuk DATE NOT NULL,
  teks VARCHAR(400) NOT NULL,
  PRIMARY KEY (bidang, kata, idlagu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The catalogue's words of three or more letters, each under itself and under every
-- spelling with one letter left out. Two words one edit apart share a spelling here.
CREATE TABLE cari_ejaan (
  varian VARCHAR(150) NOT NULL,
  kata VARCHAR(150) NOT NULL,
  PRIMARY KEY (varian, kata)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The two fields of a song: 1 its title, 0 its artist, as the tablet's title/artist choice.
CREATE TABLE cari_bidang (
  bidang TINYINT NOT NULL,
  PRIMARY KEY (bidang)
) ENGINE=InnoDB;
INSERT INTO cari_bidang (bidang) VALUES (0), (1);

-- Each song's title and artist folded to their words, as cari_lipat folds a typed text.
-- The expression is cari_lipat's, written out so that the index is built in one pass (a
-- function called per row compiles its patterns each time); a test checks they agree.
CREATE VIEW cari_sumber AS
SELECT b.bidang, l.idlagu, l.idgolongan, l.tglmasuk,
       (l.hits = 1) << 1 | (l.diputar > 0) << 3 | (l.hd = 1) << 4 AS mode_bits,
       COALESCE(CONCAT(' ', NULLIF(TRIM(REGEXP_REPLACE(REGEXP_REPLACE(REGEXP_REPLACE(
                  UPPER(LEFT(IF(b.bidang = 1, l.judul, l.artis), 300)),
                  '[''`´‘’]', ''),
                  '([㐀-䶿一-鿿𠀀-𯨟])', CONCAT(' ', CONVERT(CHAR(92) USING utf8mb4) COLLATE utf8mb4_unicode_ci, '1 ')),
                  '(*UCP)[^[:alnum:]]+', ' ')), ''), ' '), '') AS teks
FROM lagu l
CROSS JOIN cari_bidang b;

-- The index's words: one row per song, field and folded word of cari_teks.
CREATE VIEW cari_kata_teks AS
SELECT t.bidang, j.kata, t.idlagu, t.idgolongan, t.mode_bits, t.tglmasuk, t.teks
FROM cari_teks t,
     JSON_TABLE(CONCAT('["', REPLACE(TRIM(t.teks), ' ', '","'), '"]'), '$[*]'
                COLUMNS (kata VARCHAR(150) PATH '$')) j
WHERE t.teks <> '';

DELIMITER $$

-- A text folded to its words: ' WORD WORD ' (a blank before and after each), or '' for
-- a text without letters or digits: capitals; apostrophes dropped;
-- each Chinese character a word of its own; every other run of characters that are
-- neither letters nor digits one blank. (*UCP) makes the classes cover every script.
CREATE FUNCTION cari_lipat(p_text TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci)
  RETURNS VARCHAR(400) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci
  DETERMINISTIC NO SQL
BEGIN
  DECLARE folded TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
  SET folded = UPPER(LEFT(COALESCE(p_text, ''), 300));
  SET folded = REGEXP_REPLACE(folded, '[''`´‘’]', '');
  SET folded = REGEXP_REPLACE(folded, '([㐀-䶿一-鿿𠀀-𯨟])', CONCAT(' ', CONVERT(CHAR(92) USING utf8mb4) COLLATE utf8mb4_unicode_ci, '1 '));
  SET folded = TRIM(REGEXP_REPLACE(folded, '(*UCP)[^[:alnum:]]+', ' '));
  RETURN IF(folded = '', '', LEFT(CONCAT(' ', folded, ' '), 400));
END$$

-- Whether two words are at most one edit apart: one letter changed, added, left out, or
-- two neighbours swapped.
CREATE FUNCTION cari_satu_edit(p_a VARCHAR(300) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci,
                               p_b VARCHAR(300) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci)
  RETURNS BOOLEAN
  DETERMINISTIC NO SQL
BEGIN
  DECLARE la INT DEFAULT CHAR_LENGTH(p_a);
  DECLARE lb INT DEFAULT CHAR_LENGTH(p_b);
  DECLARE i INT DEFAULT 1;
  IF p_a = p_b THEN
    RETURN TRUE;
  END IF;
  IF ABS(la - lb) > 1 THEN
    RETURN FALSE;
  END IF;
  WHILE i <= LEAST(la, lb) AND SUBSTRING(p_a, i, 1) = SUBSTRING(p_b, i, 1) DO
    SET i = i + 1;
  END WHILE;
  IF la > lb THEN
    RETURN SUBSTRING(p_a, i + 1) = SUBSTRING(p_b, i);
  ELSEIF la < lb THEN
    RETURN SUBSTRING(p_a, i) = SUBSTRING(p_b, i + 1);
  END IF;
  RETURN SUBSTRING(p_a, i + 1) = SUBSTRING(p_b, i + 1)
      OR (SUBSTRING(p_a, i, 1) = SUBSTRING(p_b, i + 1, 1) AND SUBSTRING(p_a, i + 1, 1) = SUBSTRING(p_b, i, 1)
          AND SUBSTRING(p_a, i + 2) = SUBSTRING(p_b, i + 2));
END$$

-- Writes the index rows of one song anew (none when it left the catalogue), or with
-- NULL of every song into an empty index. Set-based, so that a million songs take
-- minutes, not hours.
CREATE PROCEDURE cari_pintar_isi(IN p_song INT)
  MODIFIES SQL DATA
BEGIN
  IF p_song IS NOT NULL THEN
    DELETE k FROM cari_kata k
    JOIN cari_kata_teks old ON k.bidang = old.bidang AND k.kata = old.kata AND k.idlagu = old.idlagu
    WHERE old.idlagu = p_song;
    DELETE FROM cari_teks WHERE idlagu = p_song;
  END IF;

  -- Initials: the first character of each word, Chinese characters still as they are.
  INSERT INTO cari_teks (bidang, idlagu, teks, rata, inisial, hanzi, idgolongan, mode_bits, tglmasuk)
  SELECT s.bidang, s.idlagu, s.teks, LEFT(REPLACE(s.teks, ' ', ''), 300),
         LEFT(REPLACE(REGEXP_REPLACE(s.teks, ' ([^ ])[^ ]*', CONCAT(CONVERT(CHAR(92) USING utf8mb4) COLLATE utf8mb4_unicode_ci, '1')), ' ', ''), 150),
         s.teks REGEXP '[㐀-䶿一-鿿𠀀-𯨟]', s.idgolongan, s.mode_bits, s.tglmasuk
  FROM cari_sumber s
  WHERE p_song IS NULL OR s.idlagu = p_song;
  -- Then each Chinese character of the initials becomes the first letter of its reading.
  UPDATE cari_teks t
  SET t.inisial = (SELECT GROUP_CONCAT(COALESCE(p.awal, c.huruf) ORDER BY c.no SEPARATOR '')
                   FROM JSON_TABLE(CONCAT('["', REGEXP_REPLACE(t.inisial, '(.)', CONCAT(CONVERT(CHAR(92) USING utf8mb4) COLLATE utf8mb4_unicode_ci, '1","')), '"]'), '$[*]'
                                   COLUMNS (no FOR ORDINALITY, huruf VARCHAR(1) PATH '$')) c
                   LEFT JOIN hanzi_pinyin p ON p.kode = ORD(CONVERT(c.huruf USING utf32)))
  WHERE t.hanzi AND (p_song IS NULL OR t.idlagu = p_song);

  INSERT IGNORE INTO cari_kata (bidang, kata, idlagu, idgolongan, mode_bits, tglmasuk, teks)
  SELECT w.bidang, w.kata, w.idlagu, w.idgolongan, w.mode_bits, w.tglmasuk, w.teks
  FROM cari_kata_teks w
  WHERE p_song IS NULL OR w.idlagu = p_song
  ORDER BY w.bidang, w.kata, w.idlagu;

  -- New words join the spellings; a word that left with its song stays, harmlessly.
  INSERT IGNORE INTO cari_ejaan (varian, kata)
  SELECT IF(n.seq = 0, w.kata, CONCAT(LEFT(w.kata, n.seq - 1), SUBSTRING(w.kata, n.seq + 1))), w.kata
  FROM (SELECT DISTINCT kata FROM cari_kata_teks
        WHERE CHAR_LENGTH(kata) >= 3 AND (p_song IS NULL OR idlagu = p_song)) w
  JOIN seq_0_to_150 n ON n.seq <= CHAR_LENGTH(w.kata);
END$$

-- Builds the whole index from lagu anew. Run once after loading the catalogue; searches
-- meanwhile find less.
CREATE PROCEDURE BangunCariPintar()
  MODIFIES SQL DATA
BEGIN
  TRUNCATE TABLE cari_ejaan;
  TRUNCATE TABLE cari_kata;
  TRUNCATE TABLE cari_teks;
  CALL cari_pintar_isi(NULL);
END$$

-- Songs whose initials (or, with p_hanzi, the initials of their Chinese characters'
-- readings) begin with the typed letters: KTS finds KASIH TAK SAMPAI.
CREATE PROCEDURE cari_pintar_inisial(IN p_field TINYINT,
                                     IN p_letters VARCHAR(300) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci,
                                     IN p_hanzi BOOLEAN, IN p_category INT, IN p_mode_bit INT, IN p_new_since DATE)
  READS SQL DATA
BEGIN
  INSERT IGNORE INTO cari_hasil (idlagu)
  SELECT t.idlagu FROM cari_teks t
  WHERE t.bidang = p_field AND t.inisial LIKE CONCAT(p_letters, '%') AND t.hanzi = p_hanzi
    AND (p_category = 0 OR t.idgolongan = p_category)
    AND t.mode_bits & p_mode_bit = p_mode_bit AND t.tglmasuk >= p_new_since
  ORDER BY t.inisial, t.idlagu
  LIMIT 15;
END$$

-- Songs whose words, run together, begin with the typed letters run together: DONTSTOP
-- and DONT STOP find DON'T STOP ME NOW, CAFE finds CAFÉ.
CREATE PROCEDURE cari_pintar_rata(IN p_field TINYINT,
                                  IN p_letters VARCHAR(300) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci,
                                  IN p_category INT, IN p_mode_bit INT, IN p_new_since DATE)
  READS SQL DATA
BEGIN
  INSERT IGNORE INTO cari_hasil (idlagu)
  SELECT t.idlagu FROM cari_teks t
  WHERE t.bidang = p_field AND t.rata LIKE CONCAT(p_letters, '%')
    AND (p_category = 0 OR t.idgolongan = p_category)
    AND t.mode_bits & p_mode_bit = p_mode_bit AND t.tglmasuk >= p_new_since
  ORDER BY t.rata, t.idlagu
  LIMIT 15;
END$$

-- Songs that hold, for every typed word of four or more letters, a word at most one
-- edit away (or a word it begins), and for every shorter typed word a word it begins:
-- LOVLEY DAY finds LOVELY DAY. The typed words are in cari_ketik.
CREATE PROCEDURE cari_pintar_ejaan(IN p_field TINYINT, IN p_category INT, IN p_mode_bit INT, IN p_new_since DATE)
  READS SQL DATA
BEGIN
  DECLARE driver INT;
  DECLARE patterns TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
  DECLARE pattern_count INT;
  DECLARE p1, p2, p3, p4, p5, p6 VARCHAR(4000) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
  -- The catalogue's words near each long typed word.
  INSERT IGNORE INTO cari_mirip (no, kata)
  SELECT k.no, e.kata
  FROM cari_ketik k
  JOIN seq_0_to_150 n ON n.seq <= CHAR_LENGTH(k.kata)
  JOIN cari_ejaan e ON e.varian = IF(n.seq = 0, k.kata, CONCAT(LEFT(k.kata, n.seq - 1), SUBSTRING(k.kata, n.seq + 1)))
  WHERE CHAR_LENGTH(k.kata) >= 4 AND cari_satu_edit(k.kata, e.kata);
  -- Each typed word as a pattern over a field's folded text: a word it begins, or one of
  -- its near words whole. Folded words hold letters and digits only.
  UPDATE cari_ketik k
  SET k.pola = CONCAT(' (', k.kata,
                      COALESCE((SELECT CONCAT('|', GROUP_CONCAT(m.kata, ' ' SEPARATOR '|'))
                                FROM cari_mirip m WHERE m.no = k.no), ''), ')');
  -- The rows are read through the near words of a long typed word that is no word of
  -- the catalogue, the longest: a text whose every word is a catalogue word needs no
  -- correction.
  SELECT k.no INTO driver
  FROM cari_ketik k
  WHERE k.pola LIKE '%|%' AND LOCATE(CONCAT('|', k.kata, ' '), k.pola) = 0
  ORDER BY CHAR_LENGTH(k.kata) DESC, k.no
  LIMIT 1;
  -- The patterns as variables, each compiled once for the whole statement; a blank
  -- matches every folded text.
  SELECT GROUP_CONCAT(pola ORDER BY no SEPARATOR ','), COUNT(*) INTO patterns, pattern_count FROM cari_ketik;
  SET p1 = SUBSTRING_INDEX(patterns, ',', 1);
  SET p2 = IF(pattern_count >= 2, SUBSTRING_INDEX(SUBSTRING_INDEX(patterns, ',', 2), ',', -1), ' ');
  SET p3 = IF(pattern_count >= 3, SUBSTRING_INDEX(SUBSTRING_INDEX(patterns, ',', 3), ',', -1), ' ');
  SET p4 = IF(pattern_count >= 4, SUBSTRING_INDEX(SUBSTRING_INDEX(patterns, ',', 4), ',', -1), ' ');
  SET p5 = IF(pattern_count >= 5, SUBSTRING_INDEX(SUBSTRING_INDEX(patterns, ',', 5), ',', -1), ' ');
  SET p6 = IF(pattern_count >= 6, SUBSTRING_INDEX(SUBSTRING_INDEX(patterns, ',', 6), ',', -1), ' ');
  IF driver IS NOT NULL THEN
    INSERT IGNORE INTO cari_hasil (idlagu)
    SELECT t.idlagu
    FROM cari_mirip m
    JOIN cari_kata t ON t.bidang = p_field AND t.kata = m.kata
      WHERE m.no = driver
      AND t.teks REGEXP p1 AND t.teks REGEXP p2 AND t.teks REGEXP p3
      AND t.teks REGEXP p4 AND t.teks REGEXP p5 AND t.teks REGEXP p6
      AND (p_category = 0 OR t.idgolongan = p_category)
      AND t.mode_bits & p_mode_bit = p_mode_bit AND t.tglmasuk >= p_new_since
    -- Each near word's rows come in idlagu order by themselves; an order over both
    -- tables would sort every row before the first fifteen.
    ORDER BY m.kata
    LIMIT 15;
  END IF;
END$$

-- The second chance of a search that found nothing: up to 15 songs close to the typed
-- text, best first, in the rows of CariJudulArtis (judul, artis, idlagu). p_by 1 matches
-- titles, anything else artists; p_category and p_mode as for CariJudulArtis. In rank:
--   1. every typed word begins a word of the field, in any order (STORY LOVE);
--   2. the typed letters begin the initials of the words (KTS);
--   3. the typed letters begin the field run together, punctuation ignored (DONT STOP);
--   4. one edit in each typed word of four or more letters (LOVLEY DAY);
--   5. the typed letters begin the initials of the readings of Chinese characters (YLDB).
-- Case and accents never count. The six longest typed words are matched; a text takes
-- its first 300 characters.
CREATE PROCEDURE CariPintar(IN p_text TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci,
                            IN p_by INT, IN p_category INT, IN p_mode INT)
  MODIFIES SQL DATA
main: BEGIN
  DECLARE field TINYINT DEFAULT IF(p_by = 1, 1, 0);
  DECLARE category INT DEFAULT COALESCE(p_category, 0);
  DECLARE mode INT DEFAULT COALESCE(p_mode, 0);
  -- The list mode as index rows tell it: a bit of mode_bits, or a day to join on or after.
  DECLARE mode_bit INT DEFAULT IF(mode IN (1, 3, 4), 1 << mode, 0);
  DECLARE new_since DATE DEFAULT '1000-01-01';
  DECLARE folded VARCHAR(400) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci DEFAULT cari_lipat(p_text);
  DECLARE letters VARCHAR(300) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci DEFAULT REPLACE(folded, ' ', '');
  DECLARE words VARCHAR(400) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
  DECLARE word_count INT DEFAULT 0;
  DECLARE longest INT DEFAULT 0;
  DECLARE w1, w2, w3, w4, w5, w6 VARCHAR(300) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci DEFAULT '';

  CREATE TEMPORARY TABLE IF NOT EXISTS cari_hasil (
    urut INT NOT NULL AUTO_INCREMENT, idlagu INT NOT NULL, PRIMARY KEY (urut), UNIQUE KEY (idlagu)
  ) ENGINE=MEMORY;
  CREATE TEMPORARY TABLE IF NOT EXISTS cari_ketik (
    no INT NOT NULL, kata VARCHAR(300) NOT NULL, pola VARCHAR(4000), PRIMARY KEY (no)
  ) ENGINE=MEMORY DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
  CREATE TEMPORARY TABLE IF NOT EXISTS cari_mirip (
    no INT NOT NULL, kata VARCHAR(150) NOT NULL, PRIMARY KEY (no, kata)
  ) ENGINE=MEMORY DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
  DELETE FROM cari_hasil;
  DELETE FROM cari_ketik;
  DELETE FROM cari_mirip;

  IF letters <> '' THEN
    -- The six longest words, longest first: the first leads the reading.
    INSERT INTO cari_ketik (no, kata)
    SELECT j.no, j.kata
    FROM JSON_TABLE(CONCAT('["', REPLACE(TRIM(folded), ' ', '","'), '"]'), '$[*]'
                    COLUMNS (no FOR ORDINALITY, kata VARCHAR(300) PATH '$')) j
    ORDER BY CHAR_LENGTH(j.kata) DESC, j.no
    LIMIT 6;
    SELECT GROUP_CONCAT(kata ORDER BY CHAR_LENGTH(kata) DESC, no SEPARATOR ' '), COUNT(*), MAX(CHAR_LENGTH(kata))
    INTO words, word_count, longest
    FROM cari_ketik;
    SET w1 = SUBSTRING_INDEX(words, ' ', 1);
    SET w2 = IF(word_count >= 2, SUBSTRING_INDEX(SUBSTRING_INDEX(words, ' ', 2), ' ', -1), '');
    SET w3 = IF(word_count >= 3, SUBSTRING_INDEX(SUBSTRING_INDEX(words, ' ', 3), ' ', -1), '');
    SET w4 = IF(word_count >= 4, SUBSTRING_INDEX(SUBSTRING_INDEX(words, ' ', 4), ' ', -1), '');
    SET w5 = IF(word_count >= 5, SUBSTRING_INDEX(SUBSTRING_INDEX(words, ' ', 5), ' ', -1), '');
    SET w6 = IF(word_count >= 6, SUBSTRING_INDEX(SUBSTRING_INDEX(words, ' ', 6), ' ', -1), '');
    IF mode = 2 THEN
      -- As CariJudulArtis: within 90 days of the newest song; none in an empty catalogue.
      SET new_since = (SELECT MAX(tglmasuk) FROM lagu) - INTERVAL 90 DAY;
    END IF;

    -- 1. Words in any order. An empty word's pattern matches every text.
    INSERT IGNORE INTO cari_hasil (idlagu)
    SELECT t.idlagu FROM cari_kata t
      WHERE t.bidang = field AND t.kata LIKE CONCAT(w1, '%')
      AND t.teks LIKE CONCAT('% ', w2, '%') AND t.teks LIKE CONCAT('% ', w3, '%')
      AND t.teks LIKE CONCAT('% ', w4, '%') AND t.teks LIKE CONCAT('% ', w5, '%')
      AND t.teks LIKE CONCAT('% ', w6, '%')
      AND (category = 0 OR t.idgolongan = category)
      AND t.mode_bits & mode_bit = mode_bit AND t.tglmasuk >= new_since
    ORDER BY t.kata, t.idlagu
    LIMIT 15;
    -- 2. Initials, when the text is one word or single letters.
    IF (SELECT COUNT(*) FROM cari_hasil) < 15 AND CHAR_LENGTH(letters) >= 2 AND (word_count = 1 OR longest = 1) THEN
      CALL cari_pintar_inisial(field, letters, FALSE, category, mode_bit, new_since);
    END IF;
    -- 3. The letters run together.
    IF (SELECT COUNT(*) FROM cari_hasil) < 15 THEN
      CALL cari_pintar_rata(field, letters, category, mode_bit, new_since);
    END IF;
    -- 4. One edit per long word.
    IF (SELECT COUNT(*) FROM cari_hasil) < 15 AND longest >= 4 THEN
      CALL cari_pintar_ejaan(field, category, mode_bit, new_since);
    END IF;
    -- 5. Initials of readings of Chinese characters.
    IF (SELECT COUNT(*) FROM cari_hasil) < 15 AND CHAR_LENGTH(letters) >= 2 AND (word_count = 1 OR longest = 1) THEN
      CALL cari_pintar_inisial(field, letters, TRUE, category, mode_bit, new_since);
    END IF;
  END IF;

  SELECT l.judul, l.artis, l.idlagu
  FROM cari_hasil h
  JOIN lagu l ON l.idlagu = h.idlagu
  ORDER BY h.urut
  LIMIT 15;
END$$

CREATE TRIGGER lagu_cari_tambah AFTER INSERT ON lagu FOR EACH ROW
BEGIN
  CALL cari_pintar_isi(NEW.idlagu);
END$$

-- Another play of a song played before leaves the index alone; so does a change of its
-- genre.
CREATE TRIGGER lagu_cari_ubah AFTER UPDATE ON lagu FOR EACH ROW
BEGIN
  IF NOT (NEW.idlagu <=> OLD.idlagu AND NEW.judul <=> OLD.judul AND NEW.artis <=> OLD.artis
          AND NEW.idgolongan <=> OLD.idgolongan AND NEW.hits <=> OLD.hits AND NEW.hd <=> OLD.hd
          AND NEW.tglmasuk <=> OLD.tglmasuk AND (NEW.diputar > 0) <=> (OLD.diputar > 0)) THEN
    CALL cari_pintar_isi(OLD.idlagu);
    IF NEW.idlagu <> OLD.idlagu THEN
      CALL cari_pintar_isi(NEW.idlagu);
    END IF;
  END IF;
END$$

CREATE TRIGGER lagu_cari_hapus AFTER DELETE ON lagu FOR EACH ROW
BEGIN
  CALL cari_pintar_isi(OLD.idlagu);
END$$

DELIMITER ;
