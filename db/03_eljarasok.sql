-- Lapinda library database: stored procedures. Each one runs in a transaction of its own and
-- either does everything or, on any error, rolls back and passes the error on.

SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;

DELIMITER $$

-- Items pending for the member (holder set, still on the shelf) become loans. One loan number
-- (kolcsonzesid) covers the whole call; each item gets a history row. The number comes from
-- sorszam: the history's largest would not do on a cluster, where two nodes lending at once both
-- read the same largest and nothing (no key) stops both from writing it. It is never below the
-- history's largest + 1, so rows written by other means (an earlier version's history) count.
-- Nothing is lent to a deleted (or unknown) member, nor a deleted or discarded item, whatever
-- marked the items pending: the call fails and the items stay pending. A pending item without a
-- due date (no loan period of its own when it was added) is due after the library's base period,
-- not on the day it goes out.
CREATE OR REPLACE PROCEDURE sp_kolcsonad(IN pugyfel INT)
SQL SECURITY INVOKER
BEGIN
    DECLARE vid INT;
    DECLARE valap INT;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    -- -1 and 0 mean "nobody": never turn every free item into a loan.
    IF pugyfel > 0 THEN
        START TRANSACTION;
        IF EXISTS (SELECT 1 FROM konyv WHERE ugyfel = pugyfel AND polcon = 'I') THEN
            IF NOT EXISTS (SELECT 1 FROM ugyfel WHERE ugyfel = pugyfel AND COALESCE(torolve, 'N') <> 'I') THEN
                SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Törölt vagy nem létező tag nem kölcsönözhet.';
            END IF;
            IF EXISTS (SELECT 1 FROM konyv WHERE ugyfel = pugyfel AND polcon = 'I'
                       AND (COALESCE(torolve, 'N') = 'I' OR COALESCE(selejt, 'N') = 'I')) THEN
                SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Törölt vagy selejtezett tétel nem kölcsönözhető.';
            END IF;
            SELECT COALESCE(MAX(alapkolcsido), 0) INTO valap FROM beallit;
            -- A plain read: an INSERT ... SELECT would lock the end of the history's index, where
            -- the rows below go, against the other lendings waiting for the number row.
            SELECT COALESCE(MAX(kolcsonzesid), 0) + 1 INTO vid FROM kolcsonzes;
            INSERT INTO sorszam (nev, ertek) VALUES ('kolcsonzesid', vid)
                ON DUPLICATE KEY UPDATE ertek = GREATEST(ertek + 1, VALUES(ertek));
            SELECT ertek INTO vid FROM sorszam WHERE nev = 'kolcsonzesid';

            UPDATE konyv
            SET dat_kiadva = COALESCE(dat_kiadva, CURDATE()),
                dat_visszakell = COALESCE(dat_visszakell,
                                          COALESCE(dat_kiadva, CURDATE()) + INTERVAL IF(kolcsido > 0, kolcsido, valap) DAY),
                dat_vissza = NULL
            WHERE ugyfel = pugyfel AND polcon = 'I';

            INSERT INTO kolcsonzes (kolcsonzesid, ugyfel, konyv, dat_kiadva, dat_visszakell, dat_vissza, torolve)
            SELECT vid, pugyfel, konyv, dat_kiadva, dat_visszakell, NULL, 'N'
            FROM konyv
            WHERE ugyfel = pugyfel AND polcon = 'I'
            ORDER BY konyv;

            UPDATE konyv SET polcon = 'N' WHERE ugyfel = pugyfel AND polcon = 'I';
        END IF;
        COMMIT;
    END IF;
END$$

-- The item comes back: on the shelf, no holder, and its open loan row gets the return date.
-- A pending item (never lent) is simply released.
CREATE OR REPLACE PROCEDURE sp_visszavesz(IN pkonyv INT)
SQL SECURITY INVOKER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    START TRANSACTION;
    UPDATE kolcsonzes SET dat_vissza = CURDATE() WHERE konyv = pkonyv AND dat_vissza IS NULL;
    -- dat_vissza first: the assignments see the columns already changed to their left. Back on
    -- the shelf the item carries no loan: its lending and due dates go with the holder.
    UPDATE konyv
    SET dat_vissza = IF(polcon = 'N', CURDATE(), dat_vissza),
        polcon = 'I',
        ugyfel = -1,
        dat_kiadva = NULL,
        dat_visszakell = NULL
    WHERE konyv = pkonyv;
    COMMIT;
END$$

-- New due date of a lent (or pending) item, on the item and on its open loan row.
CREATE OR REPLACE PROCEDURE sp_hosszabbit(IN pkonyv INT, IN pdatum DATE)
SQL SECURITY INVOKER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    START TRANSACTION;
    UPDATE konyv SET dat_visszakell = pdatum WHERE konyv = pkonyv AND ugyfel > 0;
    UPDATE kolcsonzes SET dat_visszakell = pdatum WHERE konyv = pkonyv AND dat_vissza IS NULL;
    COMMIT;
END$$

-- pdb further copies of an item: the copies take over its catalogue data and get the next free
-- inventory numbers; their loan, reservation and discard state starts afresh.
CREATE OR REPLACE PROCEDURE sp_tobb(IN pkonyv INT, IN pdb INT)
SQL SECURITY INVOKER
BEGIN
    DECLARE vmax INT;
    DECLARE i INT DEFAULT 0;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    IF pdb > 0 THEN
        START TRANSACTION;
        IF NOT EXISTS (SELECT 1 FROM konyv WHERE konyv = pkonyv) THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A másolandó tétel nem található.';
        END IF;
        SELECT COALESCE(MAX(konyv), 0) INTO vmax FROM konyv FOR UPDATE;
        WHILE i < pdb DO
            SET i = i + 1;
            INSERT INTO konyv (konyv, tipus, szerzo, szerkeszto, cim, alcim, hangszer, kiado, targykor, mufaj,
                               minoseg, sorozat, nyelv, polc, beszallito, ugyfel, kiadas, kolcsido, kolcsonozheto,
                               megvasarolhato, szakjel, kotetszam, hossz, isbn, ar_vesz, ar_elad, kolcsonzes,
                               dat_beszerzes, selejtok, elojegyez, elojegyeztag, rakjel, szamla, polcon, torolve,
                               selejt, jelolve, tartalom)
            SELECT vmax + i, tipus, szerzo, szerkeszto, cim, alcim, hangszer, kiado, targykor, mufaj,
                   minoseg, sorozat, nyelv, polc, beszallito, 0, kiadas, kolcsido, kolcsonozheto,
                   megvasarolhato, szakjel, kotetszam, hossz, isbn, ar_vesz, ar_elad, 0,
                   CURDATE(), -1, 'N', -1, rakjel, szamla, 'I', 'N',
                   'N', 'N', tartalom
            FROM konyv
            WHERE konyv = pkonyv;
        END WHILE;
        COMMIT;
    END IF;
END$$

-- Staged import rows become items of the given media type, with the defaults of a new item.
-- Lookup names are resolved into keys of that media type; missing lookup rows are created.
-- Only the rows of import pbetoltes are taken (the rows staged by hand, without a key, when it is
-- NULL): other workstations' imports stage into the same table at the same time.
-- The rows loaded are removed from the staging table, so a later call never loads them again.
-- Answers with one row per media type: tipus, tipus_nev and the number of items created.
CREATE OR REPLACE PROCEDURE sp_betoltes(IN ptipus INT, IN pbetoltes CHAR(36))
SQL SECURITY INVOKER
BEGIN
    DECLARE vmax INT;
    DECLARE vutolso INT;
    DECLARE vkolcsido INT;
    DECLARE vdb INT DEFAULT 0;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        SET @lapinda_kereso_utolag = NULL;
        SET @lapinda_db_utolag = NULL;
        ROLLBACK;
        RESIGNAL;
    END;

    START TRANSACTION;
    SELECT COALESCE(MAX(konyvimp), 0) INTO vutolso FROM konyvimp WHERE betoltes <=> pbetoltes FOR UPDATE;
    SELECT COALESCE(MAX(alapkolcsido), 21) INTO vkolcsido FROM beallit;

    INSERT IGNORE INTO kiado (kiado_nev, tipus)
        SELECT DISTINCT TRIM(kiado_nev), ptipus FROM konyvimp WHERE betoltes <=> pbetoltes AND konyvimp <= vutolso AND TRIM(kiado_nev) <> '';
    INSERT IGNORE INTO targykor (targykor_nev, tipus)
        SELECT DISTINCT TRIM(targykor_nev), ptipus FROM konyvimp WHERE betoltes <=> pbetoltes AND konyvimp <= vutolso AND TRIM(targykor_nev) <> '';
    INSERT IGNORE INTO mufaj (mufaj_nev, tipus)
        SELECT DISTINCT TRIM(mufaj_nev), ptipus FROM konyvimp WHERE betoltes <=> pbetoltes AND konyvimp <= vutolso AND TRIM(mufaj_nev) <> '';
    INSERT IGNORE INTO minoseg (minoseg_nev, tipus)
        SELECT DISTINCT TRIM(minoseg_nev), ptipus FROM konyvimp WHERE betoltes <=> pbetoltes AND konyvimp <= vutolso AND TRIM(minoseg_nev) <> '';
    INSERT IGNORE INTO sorozat (sorozat_nev, tipus)
        SELECT DISTINCT TRIM(sorozat_nev), ptipus FROM konyvimp WHERE betoltes <=> pbetoltes AND konyvimp <= vutolso AND TRIM(sorozat_nev) <> '';
    INSERT IGNORE INTO nyelv (nyelv_nev, tipus)
        SELECT DISTINCT TRIM(nyelv_nev), ptipus FROM konyvimp WHERE betoltes <=> pbetoltes AND konyvimp <= vutolso AND TRIM(nyelv_nev) <> '';
    INSERT IGNORE INTO polc (polc_nev)
        SELECT DISTINCT TRIM(polc_nev) FROM konyvimp WHERE betoltes <=> pbetoltes AND konyvimp <= vutolso AND TRIM(polc_nev) <> '';

    SELECT COALESCE(MAX(konyv), 0) INTO vmax FROM konyv FOR UPDATE;

    -- The items' search texts and the lists' tally are made at once after the insert (see
    -- tr_konyv_kereso_ins and tr_konyv_db_ins).
    SET @lapinda_kereso_utolag = 1;
    SET @lapinda_db_utolag = 1;

    INSERT INTO konyv (konyv, tipus, azonosito, isbn, szerzo, szerkeszto, cim, alcim, hangszer,
                       kiado, targykor, mufaj, minoseg, sorozat, nyelv, polc, beszallito, ugyfel,
                       kiadas, kolcsido, kolcsonozheto, megvasarolhato, prgkod, szakjel, kotetszam, hossz,
                       ar_vesz, ar_elad, kolcsonzes, dat_beszerzes, polcon, torolve, elojegyez, elojegyeztag,
                       selejt, selejtok, jelolve, rakjel, tartalom)
    SELECT vmax + ROW_NUMBER() OVER (ORDER BY i.konyvimp),
           ptipus, i.azonosito, i.isbn, i.szerzo, i.szerkeszto, i.cim, i.alcim, i.hangszer,
           COALESCE(ki.kiado, i.kiado, 0),
           COALESCE(tk.targykor, i.targykor, 0),
           COALESCE(mu.mufaj, i.mufaj, 0),
           COALESCE(mi.minoseg, i.minoseg, 0),
           COALESCE(so.sorozat, i.sorozat, 0),
           COALESCE(ny.nyelv, i.nyelv, 0),
           COALESCE(po.polc, i.polc, 0),
           0, 0,
           COALESCE(i.kiadas, 0),
           IF(COALESCE(i.kolcsido, 0) > 0, i.kolcsido, vkolcsido),
           IF(i.kolcsonozheto IN ('I', 'N'), i.kolcsonozheto, 'I'),
           IF(i.megvasarolhato IN ('I', 'N'), i.megvasarolhato, 'N'),
           i.prgkod, i.szakjel,
           IF(COALESCE(i.kotetszam, 0) > 0, i.kotetszam, 1),
           i.hossz,
           COALESCE(i.ar_vesz, 0), COALESCE(i.ar_elad, 0),
           0, CURDATE(), 'I', 'N', 'N', -1,
           'N', -1, 'N', i.rakjel, i.tartalom
    FROM konyvimp i
        LEFT JOIN kiado ki ON ki.kiado_nev = TRIM(i.kiado_nev) AND ki.tipus = ptipus
        LEFT JOIN targykor tk ON tk.targykor_nev = TRIM(i.targykor_nev) AND tk.tipus = ptipus
        LEFT JOIN mufaj mu ON mu.mufaj_nev = TRIM(i.mufaj_nev) AND mu.tipus = ptipus
        LEFT JOIN minoseg mi ON mi.minoseg_nev = TRIM(i.minoseg_nev) AND mi.tipus = ptipus
        LEFT JOIN sorozat so ON so.sorozat_nev = TRIM(i.sorozat_nev) AND so.tipus = ptipus
        LEFT JOIN nyelv ny ON ny.nyelv_nev = TRIM(i.nyelv_nev) AND ny.tipus = ptipus
        LEFT JOIN polc po ON po.polc_nev = TRIM(i.polc_nev)
    WHERE i.betoltes <=> pbetoltes AND i.konyvimp <= vutolso;
    SET vdb = ROW_COUNT();
    SET @lapinda_kereso_utolag = NULL;
    SET @lapinda_db_utolag = NULL;
    CALL sp_kereso_tartomany(vmax + 1, vmax + vdb);
    INSERT INTO konyv_db_valtozas (tipus, torolve, polcon, elojegyez, selejt, db)
    SELECT tipus, IFNULL(torolve, ''), IFNULL(polcon, ''), IFNULL(elojegyez, ''), IFNULL(selejt, ''), COUNT(*)
    FROM konyv
    WHERE konyv BETWEEN vmax + 1 AND vmax + vdb
    GROUP BY tipus, IFNULL(torolve, ''), IFNULL(polcon, ''), IFNULL(elojegyez, ''), IFNULL(selejt, '');

    DELETE FROM konyvimp WHERE betoltes <=> pbetoltes AND konyvimp <= vutolso;
    COMMIT;

    -- What was created, per media type, for the librarian's message.
    SELECT k.tipus, t.tipus_nev, COUNT(*) AS darab
    FROM konyv k LEFT JOIN tipus t ON t.tipus = k.tipus
    WHERE k.konyv > vmax AND k.konyv <= vmax + vdb
    GROUP BY k.tipus, t.tipus_nev
    ORDER BY k.tipus;
END$$

-- The member's current loans, for the loan receipt: newest loan number first.
CREATE OR REPLACE PROCEDURE sp_kolcsonzes(IN pugyfel INT)
SQL SECURITY INVOKER
BEGIN
    SELECT
        k.ugyfel,
        CAST(IF(kz.kolcsonzesid BETWEEN 0 AND 99999, LPAD(kz.kolcsonzesid, 5, '0'), kz.kolcsonzesid)
             AS CHAR(6)) AS kolcsonzesstr,
        k.azonosito,
        u.ugyfel_nev,
        CAST(IF(u.ugyfelkod BETWEEN 0 AND 9999999, LPAD(u.ugyfelkod, 7, '0'), u.ugyfelkod) AS CHAR(8))
            AS ugyfelkodstr,
        k.konyv,
        CAST(CONCAT_WS(': ', NULLIF(TRIM(k.szerzo), ''), COALESCE(k.cim, '')) AS CHAR(512)) AS cimstr,
        t.tipus_nev,
        k.dat_kiadva,
        k.dat_visszakell
    FROM konyv k
        JOIN ugyfel u ON u.ugyfel = k.ugyfel
        LEFT JOIN tipus t ON t.tipus = k.tipus
        LEFT JOIN kolcsonzes kz ON kz.kolcsonzes =
            (SELECT MAX(z.kolcsonzes) FROM kolcsonzes z WHERE z.konyv = k.konyv AND z.dat_vissza IS NULL)
    WHERE k.ugyfel = pugyfel AND k.polcon = 'N'
    ORDER BY kz.kolcsonzesid DESC, k.konyv;
END$$

-- Loans per month and media type (1..6) for the period, counted by the day of lending within it.
-- Afterwards kolcsstat holds exactly the months of the period, written 'yyyy.mm'.
-- The figures go into a temporary kolcsstat of the calling session, which hides the shared table
-- for that session only: two workstations running the statistics at once each read their own
-- period, never the other's (or a mixture of both).
CREATE OR REPLACE PROCEDURE sp_kolcsstat_add(IN pdat1 DATE, IN pdat2 DATE)
SQL SECURITY INVOKER
BEGIN
    DECLARE vhonap DATE;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CREATE TEMPORARY TABLE IF NOT EXISTS kolcsstat (
        honap VARCHAR(7) NOT NULL,
        t1 INT NOT NULL DEFAULT 0,
        t2 INT NOT NULL DEFAULT 0,
        t3 INT NOT NULL DEFAULT 0,
        t4 INT NOT NULL DEFAULT 0,
        t5 INT NOT NULL DEFAULT 0,
        t6 INT NOT NULL DEFAULT 0,
        PRIMARY KEY (honap)
    ) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

    START TRANSACTION;
    DELETE FROM kolcsstat;
    SET vhonap = pdat1 - INTERVAL (DAYOFMONTH(pdat1) - 1) DAY;
    WHILE vhonap <= pdat2 DO
        INSERT INTO kolcsstat (honap, t1, t2, t3, t4, t5, t6)
        SELECT DATE_FORMAT(vhonap, '%Y.%m'),
               COALESCE(SUM(k.tipus = 1), 0), COALESCE(SUM(k.tipus = 2), 0), COALESCE(SUM(k.tipus = 3), 0),
               COALESCE(SUM(k.tipus = 4), 0), COALESCE(SUM(k.tipus = 5), 0), COALESCE(SUM(k.tipus = 6), 0)
        FROM kolcsonzes kz
            JOIN konyv k ON k.konyv = kz.konyv
        WHERE kz.torolve = 'N'
          AND kz.dat_kiadva >= GREATEST(vhonap, pdat1)
          AND kz.dat_kiadva < vhonap + INTERVAL 1 MONTH
          AND kz.dat_kiadva <= pdat2;
        SET vhonap = vhonap + INTERVAL 1 MONTH;
    END WHILE;
    COMMIT;
END$$

DELIMITER ;
