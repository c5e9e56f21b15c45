-- Tables present in both the catalogue and every declaration database.

-- One row: the edition and structure version of the file. The catalogue
-- leaves GERACAO empty; a declaration keeps there the program version that
-- first upgraded it.
CREATE TABLE VERSAO (
    ANO INTEGER NOT NULL,
    VERSAO INTEGER NOT NULL,
    GERACAO VARCHAR(50)
);

-- Revenue codes with their attributes, one row per year, code and sheet.
-- Letters and flags are described in sql/README.md.
CREATE TABLE CODRET (
    ANO VARCHAR(4) NOT NULL,
    COD_RETENCAO VARCHAR(4) NOT NULL,
    ANEXO VARCHAR(1) NOT NULL,
    RESUMO VARCHAR(100),
    PF_PJ_AMBOS VARCHAR(1),
    REGIME VARCHAR(1),
    COMPROVANTE VARCHAR(1),
    DEDUCAO VARCHAR(20),
    RENDIMENTOS_ISENTOS VARCHAR(30),
    IN4 VARCHAR(1),
    SUBJUDICE VARCHAR(1),
    NAT_DECLARANTE VARCHAR(10),
    DECIMO_TERCEIRO VARCHAR(1),
    CONSTRAINT PK_CODRET PRIMARY KEY (ANO, COD_RETENCAO, ANEXO)
);

-- The code alone is the last fallback of a lookup.
CREATE INDEX IDX_CODRET_CODIGO ON CODRET (COD_RETENCAO);

-- States of the federation.
CREATE TABLE TABUF (
    SG_UF VARCHAR(2) NOT NULL,
    NM_UF VARCHAR(30),
    CONSTRAINT PK_TABUF PRIMARY KEY (SG_UF)
);
