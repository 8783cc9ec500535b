-- The workstation's list of what is still to be collected, refilled whole by
-- the payments routines and shown by the pending-payments list and the
-- customer window's payments tab.
CREATE TABLE PAGAMENTS_CLIENT (
    DOCUMENT VARCHAR(1),
    NUMALB INTEGER,
    DATA DATA_TEXT,
    CLIENT VARCHAR(50),
    IMPORT DOUBLE PRECISION,
    PAGAT DOUBLE PRECISION,
    DIFERENCIAL DOUBLE PRECISION
);
