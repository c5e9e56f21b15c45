-- Forms of taxation of payments abroad, one row a line: code, description,
-- admitted with a zero withholding ("V"/"F"), admitted with a non-zero one.
-- UTF-8, converted to WIN1252 when it runs.
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (10, 'Retenção do IRRF - alíquota padrão', 'F', 'V');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (11, 'Retenção do IRRF - alíquota da tabela progressiva', 'F', 'V');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (12, 'Retenção do IRRF - alíquota diferenciada (países com tributação favorecida)', 'F', 'V');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (13, 'Retenção do IRRF - alíquota limitada conforme cláusula em convênio', 'F', 'V');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (30, 'Retenção do IRRF - outras hipóteses', 'F', 'V');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (40, 'Não retenção do IRRF - isenção estabelecida em convênio', 'V', 'F');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (41, 'Não retenção do IRRF - isenção prevista em lei interna', 'V', 'F');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (42, 'Não retenção do IRRF - alíquota zero prevista em lei interna', 'V', 'F');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (43, 'Não retenção do IRRF - pagamento antecipado do imposto', 'V', 'F');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (44, 'Não retenção do IRRF - medida judicial', 'V', 'F');
INSERT INTO TB_FORMA_TRIBUTACAO (TFOT_CD_FORMA_TRIBUTACAO, TFOT_DESCRICAO, TFOT_IN_ZERO, TFOT_IN_NAO_ZERO) VALUES (50, 'Não retenção do IRRF - outras hipóteses', 'V', 'F');
