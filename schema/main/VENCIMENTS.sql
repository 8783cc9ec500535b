-- A code names one due-date term: customers and suppliers hold it. The days
-- and instalments are read as 16-bit whole numbers.
CREATE TABLE VENCIMENTS (
    CODI_VEN VARCHAR(5) COLLATE NOCASE PRIMARY KEY NOT NULL
        CHECK (TRIM(CODI_VEN) <> '' AND LENGTH(CODI_VEN) <= 5),
    DESCRIPCIO_VEN VARCHAR(50) COLLATE NOCASE,
    DIES_VEN SMALLINT,
    TERMINIS_VEN SMALLINT,
    FP_VEN VARCHAR(10) COLLATE NOCASE
);
