-- Lapinda library database: tables.
-- Loaded in file-name order by the mariadb client (or by Lapinda_Upd) into an empty database.
-- Every statement may run again on an existing database (upgrade): nothing here drops data.

SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;
SET default_storage_engine = InnoDB;

CREATE TABLE IF NOT EXISTS verzio (
    verzio VARCHAR(15) NOT NULL,
    PRIMARY KEY (verzio)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS tipus (
    tipus INT NOT NULL,
    tipus_nev VARCHAR(50),
    lehet CHAR(1) NOT NULL DEFAULT 'N',
    tabindex INT NOT NULL DEFAULT -1,
    PRIMARY KEY (tipus)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS beallit (
    beallit INT NOT NULL,
    alapkolcsido INT DEFAULT 21,
    defugyftipus INT DEFAULT 0,
    vanbelep CHAR(1) DEFAULT 'N',
    vanwebjelszo CHAR(1) DEFAULT 'N',
    utbelep DATETIME,
    hirelfogadva INT DEFAULT 0,
    verzioelfogadva VARCHAR(20),
    PRIMARY KEY (beallit)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS tulajdonos (
    tulajdonos VARCHAR(100) NOT NULL,
    cim VARCHAR(75),
    irsz VARCHAR(5),
    varos VARCHAR(50),
    telefon VARCHAR(50),
    emil VARCHAR(75),
    PRIMARY KEY (tulajdonos)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- Items of every media type, one row per physical copy. The key is allocated by the program
-- (largest + 1), so it is not AUTO_INCREMENT.
CREATE TABLE IF NOT EXISTS konyv (
    konyv INT NOT NULL,
    tipus INT NOT NULL DEFAULT 1,
    szerzo VARCHAR(255),
    szerkeszto VARCHAR(255),
    cim VARCHAR(255),
    alcim VARCHAR(128),
    hangszer VARCHAR(50),
    kiado INT DEFAULT 0,
    targykor INT DEFAULT 0,
    mufaj INT DEFAULT 0,
    minoseg INT DEFAULT 0,
    sorozat INT DEFAULT 0,
    nyelv INT DEFAULT 0,
    polc INT DEFAULT 0,
    beszallito INT DEFAULT 0,
    ugyfel INT DEFAULT -1,
    kiadas INT DEFAULT 0,
    kolcsonadva VARCHAR(50),
    kolcsido INT DEFAULT 21,
    kolcsonozheto CHAR(1) DEFAULT 'I',
    megvasarolhato CHAR(1) DEFAULT 'N',
    datum DATE,
    prgkod VARCHAR(50),
    szakjel VARCHAR(10),
    kotetszam INT DEFAULT 1,
    hossz VARCHAR(20),
    isbn VARCHAR(20),
    ar_vesz DECIMAL(12, 2) DEFAULT 0,
    ar_elad DECIMAL(12, 2) DEFAULT 0,
    dat_kiadva DATE,
    dat_visszakell DATE,
    dat_vissza DATE,
    kolcsonzes INT DEFAULT 0,
    dat_beszerzes DATE,
    dat_selejt DATE,
    selejtok INT DEFAULT -1,
    elojegyez CHAR(1) DEFAULT 'N',
    elojegyeztag INT DEFAULT -1,
    elojegyezdatum DATE,
    rakjel VARCHAR(25),
    szamla VARCHAR(25),
    polcon CHAR(1) DEFAULT 'I',
    torolve CHAR(1) DEFAULT 'N',
    selejt CHAR(1) DEFAULT 'N',
    jelolve CHAR(1) DEFAULT 'N',
    tartalom MEDIUMTEXT,
    azonosito VARCHAR(15),
    PRIMARY KEY (konyv),
    KEY konyv_tipus (tipus, torolve, polcon),
    KEY konyv_ugyfel (ugyfel, polcon),
    KEY konyv_elojegyeztag (elojegyeztag),
    KEY konyv_azonosito (azonosito),
    KEY konyv_cim (cim(40))
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS ugyfel (
    ugyfel INT NOT NULL,
    ugyfel_nev VARCHAR(75),
    ugyfelkod INT,
    ugyftipus INT DEFAULT 0,
    szulhely VARCHAR(50),
    dat_szul DATE,
    anya VARCHAR(50),
    szigszam VARCHAR(20),
    telefon VARCHAR(50),
    emil VARCHAR(75),
    cim_irsz VARCHAR(5),
    cim_varos VARCHAR(50),
    cim_cim VARCHAR(75),
    dat_dijfizet DATE,
    dat_dijfizetve DATE,
    dat_belep DATE,
    dat_kilep DATE,
    megjegyzes VARCHAR(255),
    torolve CHAR(1) DEFAULT 'N',
    osztaly1 INT,
    osztaly2 CHAR(1),
    webuser VARCHAR(15),
    webpwd VARCHAR(50),
    PRIMARY KEY (ugyfel),
    KEY ugyfel_nev (ugyfel_nev),
    -- The card number identifies a member (scanned at the desk, matched by the member import):
    -- two workstations must not hand out the same one.
    UNIQUE KEY ugyfel_ugyfelkod (ugyfelkod)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- A database made before card numbers were unique gets the unique index once its card numbers
-- are unique; until then it keeps the plain one (a duplicate is the librarian's to resolve).
DELIMITER $$
BEGIN NOT ATOMIC
    IF EXISTS (SELECT 1 FROM information_schema.statistics
               WHERE table_schema = DATABASE() AND table_name = 'ugyfel'
                 AND index_name = 'ugyfel_ugyfelkod' AND non_unique = 1)
       AND NOT EXISTS (SELECT ugyfelkod FROM ugyfel WHERE ugyfelkod IS NOT NULL
                       GROUP BY ugyfelkod HAVING COUNT(*) > 1) THEN
        ALTER TABLE ugyfel DROP INDEX ugyfel_ugyfelkod, ADD UNIQUE KEY ugyfel_ugyfelkod (ugyfelkod);
    END IF;
END$$
DELIMITER ;

-- Lookup lists. Keys are assigned by the server; a typed list holds a name once per media type,
-- an untyped one once (the program adds names with INSERT IGNORE).
CREATE TABLE IF NOT EXISTS kiado (
    kiado INT NOT NULL AUTO_INCREMENT,
    kiado_nev VARCHAR(50) NOT NULL DEFAULT '',
    tipus INT NOT NULL DEFAULT 0,
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (kiado),
    UNIQUE KEY kiado_nev (kiado_nev, tipus)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS targykor (
    targykor INT NOT NULL AUTO_INCREMENT,
    targykor_nev VARCHAR(50) NOT NULL DEFAULT '',
    tipus INT NOT NULL DEFAULT 0,
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (targykor),
    UNIQUE KEY targykor_nev (targykor_nev, tipus)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS mufaj (
    mufaj INT NOT NULL AUTO_INCREMENT,
    mufaj_nev VARCHAR(50) NOT NULL DEFAULT '',
    tipus INT NOT NULL DEFAULT 0,
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (mufaj),
    UNIQUE KEY mufaj_nev (mufaj_nev, tipus)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS minoseg (
    minoseg INT NOT NULL AUTO_INCREMENT,
    minoseg_nev VARCHAR(50) NOT NULL DEFAULT '',
    tipus INT NOT NULL DEFAULT 0,
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (minoseg),
    UNIQUE KEY minoseg_nev (minoseg_nev, tipus)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS sorozat (
    sorozat INT NOT NULL AUTO_INCREMENT,
    sorozat_nev VARCHAR(50) NOT NULL DEFAULT '',
    tipus INT NOT NULL DEFAULT 0,
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (sorozat),
    UNIQUE KEY sorozat_nev (sorozat_nev, tipus)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS nyelv (
    nyelv INT NOT NULL AUTO_INCREMENT,
    nyelv_nev VARCHAR(50) NOT NULL DEFAULT '',
    tipus INT NOT NULL DEFAULT 0,
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (nyelv),
    UNIQUE KEY nyelv_nev (nyelv_nev, tipus)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS szerzo (
    szerzo INT NOT NULL AUTO_INCREMENT,
    szerzo_nev VARCHAR(50) NOT NULL DEFAULT '',
    tipus INT NOT NULL DEFAULT 0,
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (szerzo),
    UNIQUE KEY szerzo_nev (szerzo_nev, tipus)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS polc (
    polc INT NOT NULL AUTO_INCREMENT,
    polc_nev VARCHAR(50) NOT NULL DEFAULT '',
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (polc),
    UNIQUE KEY polc_nev (polc_nev)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS beszallito (
    beszallito INT NOT NULL AUTO_INCREMENT,
    beszallito_nev VARCHAR(50) NOT NULL DEFAULT '',
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (beszallito),
    UNIQUE KEY beszallito_nev (beszallito_nev)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- Discard reasons.
CREATE TABLE IF NOT EXISTS selejtok (
    selejtok INT NOT NULL AUTO_INCREMENT,
    selejtok_nev VARCHAR(50) NOT NULL DEFAULT '',
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (selejtok),
    UNIQUE KEY selejtok_nev (selejtok_nev)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- Subject codes, keyed by the code itself.
CREATE TABLE IF NOT EXISTS szakjel (
    szakjel VARCHAR(10) NOT NULL,
    szakjel_nev VARCHAR(255),
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (szakjel)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- Postcode to town (read only); a postcode may serve several settlements.
CREATE TABLE IF NOT EXISTS irsz (
    irsz VARCHAR(5) NOT NULL,
    varos VARCHAR(50) NOT NULL,
    PRIMARY KEY (irsz, varos)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS felhasznalo (
    felhasznalo VARCHAR(15) NOT NULL,
    felhasznalo_nev VARCHAR(50),
    iras CHAR(1) DEFAULT 'N',
    olvasas CHAR(1) DEFAULT 'I',
    rendszergazda CHAR(1) DEFAULT 'N',
    jelszomd5 VARCHAR(50),
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (felhasznalo)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS naplo (
    naplo INT NOT NULL,
    felhasznalo VARCHAR(15),
    datum DATE,
    sikeres CHAR(1) DEFAULT 'N',
    PRIMARY KEY (naplo)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS ugyftipus (
    ugyftipus INT NOT NULL AUTO_INCREMENT,
    ugyftipus_nev VARCHAR(50),
    tagdij DECIMAL(12, 2) DEFAULT 0,
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (ugyftipus)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS fiztip (
    fiztip INT NOT NULL AUTO_INCREMENT,
    fiztip_nev VARCHAR(25),
    ido INT DEFAULT 0,
    osszeg INT DEFAULT 0,
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (fiztip)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS ugyfel_fiz (
    ugyfel_fiz INT NOT NULL AUTO_INCREMENT,
    ugyfel INT,
    fiztip INT,
    datum DATE,
    lejarat DATE,
    osszeg DECIMAL(12, 2) DEFAULT 0,
    PRIMARY KEY (ugyfel_fiz),
    KEY ugyfel_fiz_ugyfel (ugyfel)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- Loan history, written only by the lending procedures.
CREATE TABLE IF NOT EXISTS kolcsonzes (
    kolcsonzes INT NOT NULL AUTO_INCREMENT,
    kolcsonzesid INT,
    ugyfel INT,
    konyv INT,
    dat_kiadva DATE,
    dat_visszakell DATE,
    dat_vissza DATE,
    torolve CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (kolcsonzes),
    KEY kolcsonzes_ugyfel (ugyfel),
    KEY kolcsonzes_konyv (konyv, dat_vissza),
    KEY kolcsonzes_id (kolcsonzesid),
    KEY kolcsonzes_kiadva (dat_kiadva)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- Numbers the procedures hand out, one row each: the last one given. Every call that takes a
-- number changes the row, so two workstations never get the same number: on one server the row's
-- lock makes the second wait; on a cluster (MariaDB Galera), whose nodes lock only their own rows,
-- the second to commit loses a certification conflict on the row and runs again.
CREATE TABLE IF NOT EXISTS sorszam (
    nev VARCHAR(32) NOT NULL,
    ertek INT NOT NULL,
    PRIMARY KEY (nev)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- The shape of the loan statistics. sp_kolcsstat_add fills a temporary table of this name for the
-- calling session (which hides this one there); this table itself stays empty.
CREATE TABLE IF NOT EXISTS kolcsstat (
    honap VARCHAR(7) NOT NULL,
    t1 INT NOT NULL DEFAULT 0,
    t2 INT NOT NULL DEFAULT 0,
    t3 INT NOT NULL DEFAULT 0,
    t4 INT NOT NULL DEFAULT 0,
    t5 INT NOT NULL DEFAULT 0,
    t6 INT NOT NULL DEFAULT 0,
    PRIMARY KEY (honap)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- Documents attached to items.
CREATE TABLE IF NOT EXISTS megj (
    megj INT NOT NULL AUTO_INCREMENT,
    konyv INT,
    doknev VARCHAR(255),
    doknev_rovid VARCHAR(255),
    datum DATETIME DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (megj),
    KEY megj_konyv (konyv)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

-- Staging table of the item import; sp_betoltes turns its rows into items. Every workstation
-- stages here: `betoltes` is the key of the import a row belongs to (the program's own, unique per
-- load), and `betoltes_ideje` tells rows that a lost import left behind.
CREATE TABLE IF NOT EXISTS konyvimp (
    konyvimp INT NOT NULL AUTO_INCREMENT,
    betoltes CHAR(36),
    betoltes_ideje DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    azonosito VARCHAR(15),
    isbn VARCHAR(20),
    tipus INT,
    szerzo VARCHAR(255),
    szerkeszto VARCHAR(255),
    cim VARCHAR(255),
    alcim VARCHAR(128),
    hangszer VARCHAR(50),
    kiado INT,
    kiado_nev VARCHAR(50),
    targykor INT,
    targykor_nev VARCHAR(50),
    mufaj INT,
    mufaj_nev VARCHAR(50),
    minoseg INT,
    minoseg_nev VARCHAR(50),
    sorozat INT,
    sorozat_nev VARCHAR(50),
    polc INT,
    polc_nev VARCHAR(50),
    nyelv INT,
    nyelv_nev VARCHAR(50),
    kiadas INT,
    kolcsido INT,
    kolcsonozheto CHAR(1),
    megvasarolhato CHAR(1),
    prgkod VARCHAR(50),
    szakjel VARCHAR(10),
    kotetszam INT,
    hossz VARCHAR(20),
    ar_vesz DECIMAL(12, 2),
    ar_elad DECIMAL(12, 2),
    rakjel VARCHAR(25),
    tartalom MEDIUMTEXT,
    PRIMARY KEY (konyvimp),
    KEY konyvimp_betoltes (betoltes)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;
-- A database made before imports had keys gets them on upgrade.
ALTER TABLE konyvimp
    ADD COLUMN IF NOT EXISTS betoltes CHAR(36) AFTER konyvimp,
    ADD COLUMN IF NOT EXISTS betoltes_ideje DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP AFTER betoltes,
    ADD INDEX IF NOT EXISTS konyvimp_betoltes (betoltes);

CREATE TABLE IF NOT EXISTS web_szoveg (
    web_szoveg INT NOT NULL AUTO_INCREMENT,
    kulcs VARCHAR(25),
    cim VARCHAR(100),
    szoveg MEDIUMTEXT,
    ezhtml CHAR(1) DEFAULT 'N',
    ezfooter CHAR(1) DEFAULT 'N',
    PRIMARY KEY (web_szoveg)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS uzenet (
    uzenet INT NOT NULL AUTO_INCREMENT,
    szoveg TEXT,
    link VARCHAR(255),
    csakegyszer CHAR(1) DEFAULT 'N',
    olvasva CHAR(1) DEFAULT 'N',
    dat_olvasva DATETIME,
    PRIMARY KEY (uzenet)
) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci;
