  ;
;
SELECT 'félbe'
  FROM dual