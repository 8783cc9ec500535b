-- This program folder's workstation identifier, made once when the folder is
-- laid out: two program folders on one machine are two workstations.
CREATE TABLE EQUIP (
    Identificador VARCHAR(50) NOT NULL PRIMARY KEY
);
INSERT INTO EQUIP (Identificador) VALUES (lower(hex(randomblob(16))));
