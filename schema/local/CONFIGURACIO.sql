CREATE TABLE CONFIGURACIO (
    Parametre TEXT NOT NULL UNIQUE,
    Valor TEXT NOT NULL
);
INSERT INTO CONFIGURACIO (Parametre, Valor) VALUES ('M_Pressupostos_Visible', 'True');
INSERT INTO CONFIGURACIO (Parametre, Valor) VALUES ('M_Comandes_Visible', 'True');
INSERT INTO CONFIGURACIO (Parametre, Valor) VALUES ('P_Avis_Aniversaris_Dies', '0');
INSERT INTO CONFIGURACIO (Parametre, Valor) VALUES ('P_Posicio_Top', '0');
INSERT INTO CONFIGURACIO (Parametre, Valor) VALUES ('P_Codi_Client_Visible', 'False');
INSERT INTO CONFIGURACIO (Parametre, Valor) VALUES ('Fitxa_Client_Dades_Visible', 'True');
