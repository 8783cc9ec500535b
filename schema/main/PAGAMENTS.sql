-- Payments received against the sales documents: one row per payment, naming
-- its document by kind ("P" order, "A" delivery note, "F" invoice), number
-- and firm. The database numbers each payment and never gives a number twice,
-- also after the last payment was deleted.
CREATE TABLE PAGAMENTS (
    ID_PAG INTEGER PRIMARY KEY AUTOINCREMENT,
    DOCUMENT_PAG VARCHAR(1) COLLATE NOCASE,
    NUMALB_PAG INTEGER,
    EMPRESA_PAG VARCHAR(10) COLLATE NOCASE,
    CLIENT_PAG VARCHAR(10) COLLATE NOCASE,
    PAGAMENT_PAG VARCHAR(10) COLLATE NOCASE,
    DATA_PAG DATA_TEXT,
    IMPORT_PAG DOUBLE PRECISION DEFAULT 0
);
-- The payments list opens on the firm's payments of the last month.
CREATE INDEX PAGAMENTS_EMPRESA_DATA ON PAGAMENTS (EMPRESA_PAG, DATA_PAG);
-- A document's payments.
CREATE INDEX PAGAMENTS_DOCUMENT ON PAGAMENTS (EMPRESA_PAG, DOCUMENT_PAG, NUMALB_PAG);
-- The customer's and the payment form's deletes ask whether a payment names them.
CREATE INDEX PAGAMENTS_CLIENT_PAG ON PAGAMENTS (CLIENT_PAG);
CREATE INDEX PAGAMENTS_FORMA ON PAGAMENTS (PAGAMENT_PAG);
