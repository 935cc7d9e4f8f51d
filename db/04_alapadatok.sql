-- Lapinda library database: the rows the program needs to start. INSERT IGNORE keeps what an
-- existing database already holds.

SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;

INSERT IGNORE INTO verzio (verzio) VALUES ('24.0.0.52');

INSERT IGNORE INTO tipus (tipus, tipus_nev, lehet, tabindex) VALUES
    (1, 'Könyv', 'I', 0),
    (2, 'Zene', 'I', 1),
    (3, 'Videó', 'I', 2),
    (4, 'Kotta', 'I', 3),
    (5, 'Folyóirat', 'I', 4),
    (6, 'Egyéb', 'N', -1);

INSERT IGNORE INTO beallit (beallit, alapkolcsido, defugyftipus, vanbelep, vanwebjelszo, hirelfogadva)
VALUES (1, 21, 0, 'N', 'N', 0);

-- The owner row is filled in by the library; a library starts with a placeholder name.
INSERT INTO tulajdonos (tulajdonos)
SELECT 'Könyvtár' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM tulajdonos);
