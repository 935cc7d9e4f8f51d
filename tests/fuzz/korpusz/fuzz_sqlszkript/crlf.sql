INSERT INTO hir VALUES (1, 'Új hír');

DELIMITER //
SELECT 2//
