-- Lapinda library database: the views the program reads its lists through.

SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;

-- Items with the names of their lookups and of the members who hold or reserved them.
-- References of 0 or -1 find no row and give NULL names.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW vw_konyv AS
SELECT
    k.*,
    CAST(IF(k.konyv BETWEEN 0 AND 9999999, LPAD(k.konyv, 7, '0'), k.konyv) AS CHAR(8)) AS konyvstr,
    ki.kiado_nev,
    tk.targykor_nev,
    ny.nyelv_nev,
    mu.mufaj_nev,
    mi.minoseg_nev,
    so.sorozat_nev,
    po.polc_nev,
    be.beszallito_nev,
    ti.tipus_nev,
    u.ugyfel_nev,
    e.ugyfel_nev AS elojegyeztag_nev,
    k.ar_vesz AS ar,
    CAST(IF(k.konyv BETWEEN 0 AND 99999999, LPAD(k.konyv, 8, '0'), k.konyv) AS CHAR(10)) AS leltszam
FROM konyv k
    LEFT JOIN kiado ki ON ki.kiado = k.kiado
    LEFT JOIN targykor tk ON tk.targykor = k.targykor
    LEFT JOIN nyelv ny ON ny.nyelv = k.nyelv
    LEFT JOIN mufaj mu ON mu.mufaj = k.mufaj
    LEFT JOIN minoseg mi ON mi.minoseg = k.minoseg
    LEFT JOIN sorozat so ON so.sorozat = k.sorozat
    LEFT JOIN polc po ON po.polc = k.polc
    LEFT JOIN beszallito be ON be.beszallito = k.beszallito
    LEFT JOIN tipus ti ON ti.tipus = k.tipus
    LEFT JOIN ugyfel u ON u.ugyfel = k.ugyfel AND k.ugyfel > 0
    LEFT JOIN ugyfel e ON e.ugyfel = k.elojegyeztag AND k.elojegyeztag > 0;

-- Members with their type, card number, class and address as texts and the number of items
-- they have out on loan. The web login pair stays out of the lists.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW vw_ugyfel AS
SELECT
    u.ugyfel,
    u.ugyfel_nev,
    u.ugyfelkod,
    u.ugyftipus,
    u.szulhely,
    u.dat_szul,
    u.anya,
    u.szigszam,
    u.telefon,
    u.emil,
    u.cim_irsz,
    u.cim_varos,
    u.cim_cim,
    u.dat_dijfizet,
    u.dat_dijfizetve,
    u.dat_belep,
    u.dat_kilep,
    u.megjegyzes,
    u.torolve,
    u.osztaly1,
    u.osztaly2,
    t.ugyftipus_nev,
    CAST(IF(u.ugyfelkod BETWEEN 0 AND 9999999, LPAD(u.ugyfelkod, 7, '0'), u.ugyfelkod) AS CHAR(11))
        AS ugyfelkodstr,
    -- "5.b": year and letter; a class with only one of them shows that one.
    CAST(CASE
        WHEN COALESCE(u.osztaly1, 0) > 0 THEN CONCAT(u.osztaly1, '.', COALESCE(TRIM(u.osztaly2), ''))
        ELSE COALESCE(TRIM(u.osztaly2), '')
    END AS CHAR(13)) AS osztaly,
    -- "1111 Budapest, Fő utca 1." without stray separators where a part is missing.
    CAST(CONCAT_WS(', ',
        NULLIF(TRIM(CONCAT_WS(' ', NULLIF(TRIM(u.cim_irsz), ''), NULLIF(TRIM(u.cim_varos), ''))), ''),
        NULLIF(TRIM(u.cim_cim), '')) AS CHAR(133)) AS cimstr,
    (SELECT COUNT(*) FROM konyv k WHERE k.ugyfel = u.ugyfel AND k.polcon = 'N') AS db
FROM ugyfel u
    LEFT JOIN ugyftipus t ON t.ugyftipus = u.ugyftipus;

-- The library's own record for report headers: always one row.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW vw_tulajdonos AS
SELECT
    t.tulajdonos,
    t.cim,
    t.irsz,
    t.varos,
    TRIM(CONCAT_WS(' ', NULLIF(TRIM(t.irsz), ''), NULLIF(TRIM(t.varos), ''))) AS irszvaros,
    t.telefon
FROM tulajdonos t
ORDER BY t.tulajdonos
LIMIT 1;
