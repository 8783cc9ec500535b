CREATE TABLE TEXTS (
    F_OBJECT VARCHAR(50) COLLATE NOCASE NOT NULL,
    F_LANGUAGE SMALLINT NOT NULL,
    F_CONTROL VARCHAR(50) COLLATE NOCASE NOT NULL,
    F_PROPERTY VARCHAR(20) COLLATE NOCASE NOT NULL,
    F_TEXT VARCHAR(255)
);
CREATE INDEX TEXTS_OBJECT ON TEXTS (F_OBJECT, F_LANGUAGE);
-- The interface texts: one group per window or report, headed by its name in
-- capitals, with its rows in Spanish (1) and English (2) and, where a design
-- text is replaced in every language, in Catalan (0). F_OBJECT is the name in
-- capitals; F_CONTROL the control's name, the window's own name for its caption,
-- or the name, "." and the index for a grid column (G_x.n), a tab (SST_x.n), an
-- element of the option array (OPT.n) or a report label (L_x.section);
-- F_PROPERTY is CAPTION, TEXT, TABCAPTION or TOOLTIPTEXT. Rows apply in the
-- order they stand here, so of two rows for one property the later wins.
-- Example:
-- INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) VALUES
--     ('F_CLIENT', 1, 'F_Client', 'CAPTION', 'Cliente'),
--     ('F_CLIENT', 2, 'F_Client', 'CAPTION', 'Customer');
