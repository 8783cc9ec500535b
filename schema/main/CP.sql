-- One row per postal code and town: a code may carry several towns, and a row
-- is named by both. The customer, supplier and firm windows keep their own copy
-- of the town.
CREATE TABLE CP (
    CP_CP VARCHAR(10) COLLATE NOCASE NOT NULL
        CHECK (TRIM(CP_CP) <> '' AND LENGTH(CP_CP) <= 10),
    LOCALITAT_CP VARCHAR(50) COLLATE NOCASE,
    PROVINCIA_CP VARCHAR(50) COLLATE NOCASE,
    PAIS_CP VARCHAR(50) COLLATE NOCASE,
    UNIQUE (CP_CP, LOCALITAT_CP)
);
