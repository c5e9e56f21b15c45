-- Kinds of dependency relation of health-plan dependants, one row a line
-- (descriptions fit the editor's 22-character column). UTF-8, converted to
-- WIN1252 when it runs.
INSERT INTO TB_PS_REL_DEPENDENCIA (TPRD_CD, TPRD_DESCRICAO) VALUES ('03', 'Cônjuge');
INSERT INTO TB_PS_REL_DEPENDENCIA (TPRD_CD, TPRD_DESCRICAO) VALUES ('04', 'Companheiro(a)');
INSERT INTO TB_PS_REL_DEPENDENCIA (TPRD_CD, TPRD_DESCRICAO) VALUES ('06', 'Filho(a) ou enteado(a)');
INSERT INTO TB_PS_REL_DEPENDENCIA (TPRD_CD, TPRD_DESCRICAO) VALUES ('08', 'Irmão(ã), neto(a)');
INSERT INTO TB_PS_REL_DEPENDENCIA (TPRD_CD, TPRD_DESCRICAO) VALUES ('10', 'Pais, avós, bisavós');
