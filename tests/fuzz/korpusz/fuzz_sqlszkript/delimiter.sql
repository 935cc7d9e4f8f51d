delimiter $$
CREATE PROCEDURE p()
BEGIN
  SELECT 1;
END$$
delimiter ;
CALL p();
