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

-- An item's search text: its twelve searched values joined with CHAR(1). Mergeable into the
-- statements below, so a condition on a key stays an index lookup.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW vw_konyv_kereso AS
SELECT v.konyv, v.kiado, v.sorozat, v.mufaj, v.targykor,
       CONCAT_WS(CHAR(1), v.konyvstr, v.azonosito, v.szerzo, v.szerkeszto, v.isbn, v.cim, v.alcim,
                 v.kiado_nev, v.sorozat_nev, v.mufaj_nev, v.targykor_nev, v.rakjel) AS kereso
FROM vw_konyv v;

DELIMITER $$

-- Recomputes the search text of the items selected by one of the arguments: an item key, or a
-- key of one of the four lookups whose names are searched (0 = not used).
CREATE OR REPLACE PROCEDURE sp_kereso_frissit(IN pkonyv INT, IN pkiado INT, IN psorozat INT, IN pmufaj INT,
                                              IN ptargykor INT)
SQL SECURITY INVOKER
BEGIN
    INSERT INTO konyv_kereso (konyv, kereso, kereso_w)
    SELECT s.konyv, s.kereso, WEIGHT_STRING(s.kereso COLLATE utf8mb4_hungarian_ci)
    FROM (SELECT v.konyv, v.kereso
          FROM vw_konyv_kereso v
          WHERE (pkonyv <> 0 AND v.konyv = pkonyv)
             OR (pkiado <> 0 AND v.kiado = pkiado)
             OR (psorozat <> 0 AND v.sorozat = psorozat)
             OR (pmufaj <> 0 AND v.mufaj = pmufaj)
             OR (ptargykor <> 0 AND v.targykor = ptargykor)) s
    ON DUPLICATE KEY UPDATE kereso = VALUES(kereso), kereso_w = VALUES(kereso_w);
END$$

-- The search texts of the items with keys pelso..putolso, in one statement (a bulk load).
CREATE OR REPLACE PROCEDURE sp_kereso_tartomany(IN pelso INT, IN putolso INT)
SQL SECURITY INVOKER
BEGIN
    INSERT INTO konyv_kereso (konyv, kereso, kereso_w)
    SELECT s.konyv, s.kereso, WEIGHT_STRING(s.kereso COLLATE utf8mb4_hungarian_ci)
    FROM (SELECT v.konyv, v.kereso
          FROM vw_konyv_kereso v
          WHERE v.konyv BETWEEN pelso AND putolso) s
    ON DUPLICATE KEY UPDATE kereso = VALUES(kereso), kereso_w = VALUES(kereso_w);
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

-- Items that existed before the search text did (an upgraded database).
INSERT INTO konyv_kereso (konyv, kereso, kereso_w)
SELECT s.konyv, s.kereso, WEIGHT_STRING(s.kereso COLLATE utf8mb4_hungarian_ci)
FROM (SELECT v.konyv,
             CONCAT_WS(CHAR(1), v.konyvstr, v.azonosito, v.szerzo, v.szerkeszto, v.isbn, v.cim, v.alcim,
                       v.kiado_nev, v.sorozat_nev, v.mufaj_nev, v.targykor_nev, v.rakjel) AS kereso
      FROM vw_konyv v
      WHERE NOT EXISTS (SELECT 1 FROM konyv_kereso k WHERE k.konyv = v.konyv)) s;
UPDATE konyv_kereso SET kereso_w = WEIGHT_STRING(kereso COLLATE utf8mb4_hungarian_ci) WHERE kereso_w IS NULL;
