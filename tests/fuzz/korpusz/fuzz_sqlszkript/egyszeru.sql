SELECT * FROM konyv WHERE cim LIKE '%Egri%';
UPDATE ugyfel SET ugyfel_nev = 'Kiss Éva' WHERE ugyfel = 3;
