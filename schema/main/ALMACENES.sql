-- Warehouses, shared by every firm. A code names one row: the stock and
-- movement lists join this table by code.
CREATE TABLE ALMACENES (
    CODI_ALM VARCHAR(10) COLLATE NOCASE PRIMARY KEY NOT NULL
        CHECK (TRIM(CODI_ALM) <> '' AND LENGTH(CODI_ALM) <= 10),
    DESC_ALM VARCHAR(50) COLLATE NOCASE,
    STOCK_NEG_ALM SMALLINT DEFAULT 0
);
