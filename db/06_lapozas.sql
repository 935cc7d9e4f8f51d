-- Lapinda library database: what the long item lists read by.
--
-- A list shows a screenful of a catalogue that may hold a million items. It reads the rows around
-- the current one along an index in its order, the keys of the others in the background, and its
-- row count from a kept tally instead of counting the catalogue.

SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;

-- The item lists' filters all start with the media type and (but one) the deleted flag; the sort
-- columns follow. Every entry of an InnoDB index carries the item's key too, so each of these also
-- gives the order "column, key" the lists read by, without touching the rows.
ALTER TABLE konyv
    ADD INDEX IF NOT EXISTS konyv_lista (tipus, torolve),
    ADD INDEX IF NOT EXISTS konyv_lista_cim (tipus, torolve, cim),
    ADD INDEX IF NOT EXISTS konyv_lista_szerzo (tipus, torolve, szerzo),
    ADD INDEX IF NOT EXISTS konyv_lista_szerkeszto (tipus, torolve, szerkeszto),
    ADD INDEX IF NOT EXISTS konyv_lista_isbn (tipus, torolve, isbn),
    ADD INDEX IF NOT EXISTS konyv_lista_azonosito (tipus, torolve, azonosito),
    ADD INDEX IF NOT EXISTS konyv_lista_selejt (tipus, selejt),
    ADD INDEX IF NOT EXISTS konyv_lista_elojegyez (tipus, elojegyez, torolve);

-- The number of items of every combination of the columns the filters test (NULL kept as '').
CREATE TABLE IF NOT EXISTS konyv_db (
    tipus INT NOT NULL,
    torolve CHAR(1) NOT NULL,
    polcon CHAR(1) NOT NULL,
    elojegyez CHAR(1) NOT NULL,
    selejt CHAR(1) NOT NULL,
    db INT NOT NULL DEFAULT 0,
    PRIMARY KEY (tipus, torolve, polcon, elojegyez, selejt)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- Changes of the tally since it was last summed up. The triggers only ever add rows here: a lending
-- and a return on two workstations never wait for each other's tally row (nor deadlock on it).
CREATE TABLE IF NOT EXISTS konyv_db_valtozas (
    id BIGINT NOT NULL AUTO_INCREMENT,
    tipus INT NOT NULL,
    torolve CHAR(1) NOT NULL,
    polcon CHAR(1) NOT NULL,
    elojegyez CHAR(1) NOT NULL,
    selejt CHAR(1) NOT NULL,
    db INT NOT NULL,
    PRIMARY KEY (id),
    KEY konyv_db_valtozas_tipus (tipus)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- The tally as the lists count it: a filter's condition applies to it as to konyv.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW vw_konyv_db AS
SELECT tipus, torolve, polcon, elojegyez, selejt, db FROM konyv_db
UNION ALL
SELECT tipus, torolve, polcon, elojegyez, selejt, db FROM konyv_db_valtozas;

DELIMITER $$

-- A bulk load (sp_betoltes) sets @lapinda_db_utolag in its own session while it inserts and then
-- adds its items to the tally at once.
CREATE OR REPLACE TRIGGER tr_konyv_db_ins AFTER INSERT ON konyv FOR EACH ROW
BEGIN
    IF @lapinda_db_utolag IS NULL THEN
        INSERT INTO konyv_db_valtozas (tipus, torolve, polcon, elojegyez, selejt, db)
        VALUES (NEW.tipus, IFNULL(NEW.torolve, ''), IFNULL(NEW.polcon, ''), IFNULL(NEW.elojegyez, ''),
                IFNULL(NEW.selejt, ''), 1);
    END IF;
END$$

CREATE OR REPLACE TRIGGER tr_konyv_db_del AFTER DELETE ON konyv FOR EACH ROW
    INSERT INTO konyv_db_valtozas (tipus, torolve, polcon, elojegyez, selejt, db)
    VALUES (OLD.tipus, IFNULL(OLD.torolve, ''), IFNULL(OLD.polcon, ''), IFNULL(OLD.elojegyez, ''),
            IFNULL(OLD.selejt, ''), -1)$$

CREATE OR REPLACE TRIGGER tr_konyv_db_upd AFTER UPDATE ON konyv FOR EACH ROW
BEGIN
    IF NOT (NEW.tipus <=> OLD.tipus AND NEW.torolve <=> OLD.torolve AND NEW.polcon <=> OLD.polcon
            AND NEW.elojegyez <=> OLD.elojegyez AND NEW.selejt <=> OLD.selejt) THEN
        INSERT INTO konyv_db_valtozas (tipus, torolve, polcon, elojegyez, selejt, db)
        VALUES (OLD.tipus, IFNULL(OLD.torolve, ''), IFNULL(OLD.polcon, ''), IFNULL(OLD.elojegyez, ''),
                IFNULL(OLD.selejt, ''), -1),
               (NEW.tipus, IFNULL(NEW.torolve, ''), IFNULL(NEW.polcon, ''), IFNULL(NEW.elojegyez, ''),
                IFNULL(NEW.selejt, ''), 1);
    END IF;
END$$

-- Sums the changes up into the tally (the program calls it at start; any time is safe). The changes
-- of transactions still running are left for the next time (SKIP LOCKED): it never waits for a
-- workstation in the middle of a lending, nor makes one wait for it more than a moment.
CREATE OR REPLACE PROCEDURE sp_konyv_db_osszegez()
SQL SECURITY INVOKER
BEGIN
    DECLARE vig BIGINT;
    SELECT MAX(id) INTO vig FROM konyv_db_valtozas;
    IF vig IS NOT NULL THEN
        CREATE TEMPORARY TABLE IF NOT EXISTS tmp_konyv_db_osszegez (id BIGINT NOT NULL PRIMARY KEY);
        START TRANSACTION;
        DELETE FROM tmp_konyv_db_osszegez;
        INSERT INTO tmp_konyv_db_osszegez (id)
        SELECT id FROM konyv_db_valtozas WHERE id <= vig FOR UPDATE SKIP LOCKED;
        INSERT INTO konyv_db (tipus, torolve, polcon, elojegyez, selejt, db)
        SELECT v.tipus, v.torolve, v.polcon, v.elojegyez, v.selejt, SUM(v.db)
        FROM konyv_db_valtozas v
            JOIN tmp_konyv_db_osszegez t ON t.id = v.id
        GROUP BY v.tipus, v.torolve, v.polcon, v.elojegyez, v.selejt
        ON DUPLICATE KEY UPDATE db = konyv_db.db + VALUES(db);
        DELETE v FROM konyv_db_valtozas v JOIN tmp_konyv_db_osszegez t ON t.id = v.id;
        DELETE FROM konyv_db WHERE db = 0;
        COMMIT;
        DROP TEMPORARY TABLE tmp_konyv_db_osszegez;
    END IF;
END$$

DELIMITER ;

-- Counted afresh whenever the schema is loaded (a new or an upgraded database).
START TRANSACTION;
DELETE FROM konyv_db_valtozas;
DELETE FROM konyv_db;
INSERT INTO konyv_db (tipus, torolve, polcon, elojegyez, selejt, db)
SELECT tipus, IFNULL(torolve, ''), IFNULL(polcon, ''), IFNULL(elojegyez, ''), IFNULL(selejt, ''), COUNT(*)
FROM konyv
GROUP BY tipus, IFNULL(torolve, ''), IFNULL(polcon, ''), IFNULL(elojegyez, ''), IFNULL(selejt, '');
COMMIT;
