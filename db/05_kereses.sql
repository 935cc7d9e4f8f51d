-- Lapinda library database: the search text of the item lists.
--
-- The item search looks for every typed word in twelve columns of vw_konyv (inventory number,
-- own identifier, author, editor, ISBN, title, subtitle, publisher, series, genre, subject, shelf
-- mark). Done literally that is 12 LIKEs per word over a five-way join of the whole catalogue.
-- Instead each item keeps those twelve values joined into one text here, kept current by the
-- triggers below, and a word is matched once against it. The values are joined with CHAR(1),
-- which a typed word cannot contain, so a word never matches across two values: the rows found
-- are exactly those of the twelve-column search.
--
-- kereso_w holds the text's collation weights (WEIGHT_STRING). Two characters that the Hungarian
-- comparison finds equal have equal weights, so a word found by LIKE is always among the rows whose
-- weights contain the word's weights. That byte search is many times cheaper than a LIKE under the
-- Hungarian collation, so it goes first; the LIKE then decides exactly.
--
-- Even that byte search reads the whole table, so a word is first looked up in an index: the
-- item's own eight values come first in the text, then CHAR(2), then the four lookup names.
-- kereso_szotar holds every distinct word of the own values (a run of characters between the
-- separators below, at least two long) with its weights, kereso_elofordulas the items each word
-- occurs in; the lookup names are searched in their own small tables and reach their items through
-- the konyv indexes on the four references. A typed word is split at its characters that are not
-- letters; such a piece lies inside one word of every value it matches (no letter weighs like a
-- separator), so the items of the dictionary words whose weights contain the piece's weights,
-- together with the items of the lookups whose names match, are a superset of the matches, and the
-- LIKE decides among them only (src/core/KeresoIndex.cpp).

SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS konyv_kereso (
    konyv INT NOT NULL,
    kereso VARCHAR(1300) NOT NULL DEFAULT '',
    -- Up to 1,300 characters of up to 18 weights of 2 bytes each (U+FDFB): a BLOB's 65,535 bytes.
    kereso_w BLOB,
    PRIMARY KEY (konyv)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

ALTER TABLE konyv_kereso ADD COLUMN IF NOT EXISTS kereso_w BLOB;
ALTER TABLE konyv_kereso MODIFY kereso_w BLOB;

-- Every word of the search texts once, by its exact text. `szo` is the word's number in
-- kereso_elofordulas (CRC32 of the text: two words that share it only share their items, which
-- the LIKE then sorts out), `szoveg_w` its collation weights. A word stays when its last item
-- goes; it costs nothing but a row.
CREATE TABLE IF NOT EXISTS kereso_szotar (
    szoveg VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
    szo INT UNSIGNED NOT NULL,
    szoveg_w BLOB NOT NULL,
    PRIMARY KEY (szoveg)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- The items each word occurs in.
CREATE TABLE IF NOT EXISTS kereso_elofordulas (
    szo INT UNSIGNED NOT NULL,
    konyv INT NOT NULL,
    PRIMARY KEY (szo, konyv)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- The items of a lookup, for a typed word found in the lookup's name.
ALTER TABLE konyv ADD INDEX IF NOT EXISTS konyv_kiado (kiado);
ALTER TABLE konyv ADD INDEX IF NOT EXISTS konyv_sorozat (sorozat);
ALTER TABLE konyv ADD INDEX IF NOT EXISTS konyv_mufaj (mufaj);
ALTER TABLE konyv ADD INDEX IF NOT EXISTS konyv_targykor (targykor);

-- The words of the own values of the stored search texts (up to CHAR(2)): every run of ASCII
-- characters other than letters (digits, punctuation, spaces, the CHAR(1) between values; the
-- class is written without backslashes, which a server in NO_BACKSLASH_ESCAPES mode keeps) turned
-- into one space, cut at the spaces; one-letter words are left out. A text
-- stored before the lookup names went behind CHAR(2) gives their words as well, which only costs
-- rows. Mergeable, so a condition on konyv stays an index lookup.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW vw_kereso_szavak AS
SELECT k.konyv, j.szoveg
FROM konyv_kereso k,
     JSON_TABLE(CONCAT('[', REPLACE(JSON_QUOTE(TRIM(REGEXP_REPLACE(SUBSTRING_INDEX(k.kereso, CHAR(2), 1),
                    CONCAT('(?-i)[', CHAR(1 USING utf8mb4) COLLATE utf8mb4_hungarian_ci, '-@[-`{-',
                           CHAR(127 USING utf8mb4) COLLATE utf8mb4_hungarian_ci, ']+'), ' '))),
                    ' ', '","'), ']'),
                '$[*]' COLUMNS (szoveg VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin PATH '$')) j
WHERE CHAR_LENGTH(j.szoveg) >= 2;

-- An item's search text: its eight own searched values joined with CHAR(1), CHAR(2), its four
-- lookup names joined with CHAR(1). Mergeable into the statements below, so a condition on a key
-- stays an index lookup.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW vw_konyv_kereso AS
SELECT v.konyv, v.kiado, v.sorozat, v.mufaj, v.targykor,
       CONCAT(CONCAT_WS(CHAR(1), v.konyvstr, v.azonosito, v.szerzo, v.szerkeszto, v.isbn, v.cim, v.alcim,
                        v.rakjel),
              CONVERT(CHAR(2) USING utf8mb4), CONCAT_WS(CHAR(1), v.kiado_nev, v.sorozat_nev, v.mufaj_nev, v.targykor_nev)) AS kereso
FROM vw_konyv v;

DELIMITER $$

-- The words of the stored texts of the items pelso..putolso into the dictionary and the
-- occurrences. Only the occurrences of texts that are already stored: the callers take the old
-- ones out (sp_kereso_szavak_ki) before a text changes.
CREATE OR REPLACE PROCEDURE sp_kereso_szavak_be(IN pelso INT, IN putolso INT)
SQL SECURITY INVOKER
BEGIN
    IF pelso = putolso THEN
        -- One item's few words: the grouping would cost more than the repeated ones.
        INSERT IGNORE INTO kereso_szotar (szoveg, szo, szoveg_w)
        SELECT v.szoveg, CRC32(v.szoveg), WEIGHT_STRING(v.szoveg COLLATE utf8mb4_hungarian_ci)
        FROM vw_kereso_szavak v WHERE v.konyv = pelso;
    ELSE
        -- Grouped first: a text column in the grouping table would send it to disk.
        INSERT IGNORE INTO kereso_szotar (szoveg, szo, szoveg_w)
        SELECT g.szoveg, CRC32(g.szoveg), WEIGHT_STRING(g.szoveg COLLATE utf8mb4_hungarian_ci)
        FROM (SELECT v.szoveg FROM vw_kereso_szavak v WHERE v.konyv BETWEEN pelso AND putolso GROUP BY v.szoveg) g;
    END IF;
    INSERT IGNORE INTO kereso_elofordulas (szo, konyv)
    SELECT CRC32(v.szoveg), v.konyv FROM vw_kereso_szavak v WHERE v.konyv BETWEEN pelso AND putolso;
END$$

-- Takes the occurrences of the stored texts of the items pelso..putolso out.
CREATE OR REPLACE PROCEDURE sp_kereso_szavak_ki(IN pelso INT, IN putolso INT)
SQL SECURITY INVOKER
BEGIN
    DELETE e FROM vw_kereso_szavak v
        STRAIGHT_JOIN kereso_elofordulas e ON e.szo = CRC32(v.szoveg) AND e.konyv = v.konyv
    WHERE v.konyv BETWEEN pelso AND putolso;
END$$

-- Recomputes the search text of the items selected by one of the arguments: an item key, or a
-- key of one of the four lookups whose names are searched (0 = not used).
CREATE OR REPLACE PROCEDURE sp_kereso_frissit(IN pkonyv INT, IN pkiado INT, IN psorozat INT, IN pmufaj INT,
                                              IN ptargykor INT)
SQL SECURITY INVOKER
BEGIN
    IF pkonyv <> 0 THEN
        CALL sp_kereso_tartomany(pkonyv, pkonyv);
    ELSE
        -- The items of a lookup: their own values and so their words stay as they are.
        INSERT INTO konyv_kereso (konyv, kereso, kereso_w)
        SELECT s.konyv, s.kereso, WEIGHT_STRING(s.kereso COLLATE utf8mb4_hungarian_ci)
        FROM (SELECT v.konyv, v.kereso
              FROM vw_konyv_kereso v
              WHERE (pkiado <> 0 AND v.kiado = pkiado)
                 OR (psorozat <> 0 AND v.sorozat = psorozat)
                 OR (pmufaj <> 0 AND v.mufaj = pmufaj)
                 OR (ptargykor <> 0 AND v.targykor = ptargykor)) s
        ON DUPLICATE KEY UPDATE kereso = VALUES(kereso), kereso_w = VALUES(kereso_w);
    END IF;
END$$

-- The search texts of the items with keys pelso..putolso, in one statement (a bulk load), with
-- their words.
CREATE OR REPLACE PROCEDURE sp_kereso_tartomany(IN pelso INT, IN putolso INT)
SQL SECURITY INVOKER
BEGIN
    -- New items (a bulk load, an item just saved) have no words to take out.
    IF EXISTS (SELECT 1 FROM konyv_kereso WHERE konyv BETWEEN pelso AND putolso) THEN
        CALL sp_kereso_szavak_ki(pelso, putolso);
    END IF;
    INSERT INTO konyv_kereso (konyv, kereso, kereso_w)
    SELECT s.konyv, s.kereso, WEIGHT_STRING(s.kereso COLLATE utf8mb4_hungarian_ci)
    FROM (SELECT v.konyv, v.kereso
          FROM vw_konyv_kereso v
          WHERE v.konyv BETWEEN pelso AND putolso) s
    ON DUPLICATE KEY UPDATE kereso = VALUES(kereso), kereso_w = VALUES(kereso_w);
    CALL sp_kereso_szavak_be(pelso, putolso);
END$$

-- A bulk load (sp_betoltes) sets @lapinda_kereso_utolag in its own session while it inserts and
-- then makes the texts of all its items at once with sp_kereso_tartomany: one row at a time costs
-- a hundred times more.
CREATE OR REPLACE TRIGGER tr_konyv_kereso_ins AFTER INSERT ON konyv FOR EACH ROW
BEGIN
    IF @lapinda_kereso_utolag IS NULL THEN
        CALL sp_kereso_frissit(NEW.konyv, 0, 0, 0, 0);
    END IF;
END$$

CREATE OR REPLACE TRIGGER tr_konyv_kereso_upd AFTER UPDATE ON konyv FOR EACH ROW
BEGIN
    IF NEW.konyv <> OLD.konyv THEN
        CALL sp_kereso_szavak_ki(OLD.konyv, OLD.konyv);
        DELETE FROM konyv_kereso WHERE konyv = OLD.konyv;
    END IF;
    -- Only a change of a searched value (or of a lookup reference) costs a recomputation.
    IF NOT (NEW.konyv <=> OLD.konyv AND NEW.azonosito <=> OLD.azonosito AND NEW.szerzo <=> OLD.szerzo
            AND NEW.szerkeszto <=> OLD.szerkeszto AND NEW.isbn <=> OLD.isbn AND NEW.cim <=> OLD.cim
            AND NEW.alcim <=> OLD.alcim AND NEW.kiado <=> OLD.kiado AND NEW.sorozat <=> OLD.sorozat
            AND NEW.mufaj <=> OLD.mufaj AND NEW.targykor <=> OLD.targykor AND NEW.rakjel <=> OLD.rakjel) THEN
        CALL sp_kereso_frissit(NEW.konyv, 0, 0, 0, 0);
    END IF;
END$$

CREATE OR REPLACE TRIGGER tr_konyv_kereso_del AFTER DELETE ON konyv FOR EACH ROW
BEGIN
    CALL sp_kereso_szavak_ki(OLD.konyv, OLD.konyv);
    DELETE FROM konyv_kereso WHERE konyv = OLD.konyv;
END$$

-- A renamed, added or removed lookup name changes the search text of the items that use it.
CREATE OR REPLACE TRIGGER tr_kiado_kereso_ins AFTER INSERT ON kiado FOR EACH ROW
    CALL sp_kereso_frissit(0, NEW.kiado, 0, 0, 0)$$
CREATE OR REPLACE TRIGGER tr_kiado_kereso_upd AFTER UPDATE ON kiado FOR EACH ROW
BEGIN
    IF NOT (NEW.kiado_nev <=> OLD.kiado_nev AND NEW.kiado <=> OLD.kiado) THEN
        CALL sp_kereso_frissit(0, OLD.kiado, 0, 0, 0);
        CALL sp_kereso_frissit(0, NEW.kiado, 0, 0, 0);
    END IF;
END$$
CREATE OR REPLACE TRIGGER tr_kiado_kereso_del AFTER DELETE ON kiado FOR EACH ROW
    CALL sp_kereso_frissit(0, OLD.kiado, 0, 0, 0)$$

CREATE OR REPLACE TRIGGER tr_sorozat_kereso_ins AFTER INSERT ON sorozat FOR EACH ROW
    CALL sp_kereso_frissit(0, 0, NEW.sorozat, 0, 0)$$
CREATE OR REPLACE TRIGGER tr_sorozat_kereso_upd AFTER UPDATE ON sorozat FOR EACH ROW
BEGIN
    IF NOT (NEW.sorozat_nev <=> OLD.sorozat_nev AND NEW.sorozat <=> OLD.sorozat) THEN
        CALL sp_kereso_frissit(0, 0, OLD.sorozat, 0, 0);
        CALL sp_kereso_frissit(0, 0, NEW.sorozat, 0, 0);
    END IF;
END$$
CREATE OR REPLACE TRIGGER tr_sorozat_kereso_del AFTER DELETE ON sorozat FOR EACH ROW
    CALL sp_kereso_frissit(0, 0, OLD.sorozat, 0, 0)$$

CREATE OR REPLACE TRIGGER tr_mufaj_kereso_ins AFTER INSERT ON mufaj FOR EACH ROW
    CALL sp_kereso_frissit(0, 0, 0, NEW.mufaj, 0)$$
CREATE OR REPLACE TRIGGER tr_mufaj_kereso_upd AFTER UPDATE ON mufaj FOR EACH ROW
BEGIN
    IF NOT (NEW.mufaj_nev <=> OLD.mufaj_nev AND NEW.mufaj <=> OLD.mufaj) THEN
        CALL sp_kereso_frissit(0, 0, 0, OLD.mufaj, 0);
        CALL sp_kereso_frissit(0, 0, 0, NEW.mufaj, 0);
    END IF;
END$$
CREATE OR REPLACE TRIGGER tr_mufaj_kereso_del AFTER DELETE ON mufaj FOR EACH ROW
    CALL sp_kereso_frissit(0, 0, 0, OLD.mufaj, 0)$$

CREATE OR REPLACE TRIGGER tr_targykor_kereso_ins AFTER INSERT ON targykor FOR EACH ROW
    CALL sp_kereso_frissit(0, 0, 0, 0, NEW.targykor)$$
CREATE OR REPLACE TRIGGER tr_targykor_kereso_upd AFTER UPDATE ON targykor FOR EACH ROW
BEGIN
    IF NOT (NEW.targykor_nev <=> OLD.targykor_nev AND NEW.targykor <=> OLD.targykor) THEN
        CALL sp_kereso_frissit(0, 0, 0, 0, OLD.targykor);
        CALL sp_kereso_frissit(0, 0, 0, 0, NEW.targykor);
    END IF;
END$$
CREATE OR REPLACE TRIGGER tr_targykor_kereso_del AFTER DELETE ON targykor FOR EACH ROW
    CALL sp_kereso_frissit(0, 0, 0, 0, OLD.targykor)$$

DELIMITER ;

-- Items that existed before the search text did (an upgraded database), and every item when the
-- word index is new: its texts are made again in their present shape and its words added. Each
-- statement on its own is whole, so a load broken off in between is completed by the next one.
CREATE TEMPORARY TABLE IF NOT EXISTS kereso_hianyzo (konyv INT NOT NULL PRIMARY KEY);
INSERT IGNORE INTO kereso_hianyzo (konyv)
SELECT k.konyv FROM konyv k
WHERE NOT EXISTS (SELECT 1 FROM kereso_elofordulas)
   OR NOT EXISTS (SELECT 1 FROM konyv_kereso x WHERE x.konyv = k.konyv);
INSERT INTO konyv_kereso (konyv, kereso, kereso_w)
SELECT s.konyv, s.kereso, WEIGHT_STRING(s.kereso COLLATE utf8mb4_hungarian_ci)
FROM (SELECT v.konyv, v.kereso FROM vw_konyv_kereso v WHERE v.konyv IN (SELECT konyv FROM kereso_hianyzo)) s
ON DUPLICATE KEY UPDATE kereso = VALUES(kereso), kereso_w = VALUES(kereso_w);
UPDATE konyv_kereso SET kereso_w = WEIGHT_STRING(kereso COLLATE utf8mb4_hungarian_ci) WHERE kereso_w IS NULL;
INSERT IGNORE INTO kereso_szotar (szoveg, szo, szoveg_w)
SELECT g.szoveg, CRC32(g.szoveg), WEIGHT_STRING(g.szoveg COLLATE utf8mb4_hungarian_ci)
FROM (SELECT v.szoveg FROM vw_kereso_szavak v WHERE v.konyv IN (SELECT konyv FROM kereso_hianyzo)
      GROUP BY v.szoveg) g;
INSERT IGNORE INTO kereso_elofordulas (szo, konyv)
SELECT CRC32(v.szoveg), v.konyv FROM vw_kereso_szavak v WHERE v.konyv IN (SELECT konyv FROM kereso_hianyzo);
DROP TEMPORARY TABLE kereso_hianyzo;
