-- The units on hand of one article in one warehouse of one firm. The key
-- refuses a second row when two workstations create the first one at once.
-- An article without a warehouse of its own is booked under the empty code.
CREATE TABLE STOCK (
    EMPRESA_ST VARCHAR(10) COLLATE NOCASE NOT NULL,
    CODI_ART_ST VARCHAR(25) COLLATE NOCASE NOT NULL,
    ALMACEN_ST VARCHAR(10) COLLATE NOCASE NOT NULL,
    UNIDADES_ST DOUBLE PRECISION DEFAULT 0,
    PRIMARY KEY (EMPRESA_ST, CODI_ART_ST, ALMACEN_ST)
);
-- The warehouse and article in-use checks count rows by code.
CREATE INDEX STOCK_ALMACEN ON STOCK (ALMACEN_ST);
CREATE INDEX STOCK_ARTICLE ON STOCK (CODI_ART_ST);
