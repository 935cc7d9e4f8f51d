(-- MySQL dump
insert into verzio values ('24.0.0.1');
