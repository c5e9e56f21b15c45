-- Relations between the paying source and a beneficiary abroad, one row a
-- line, the same nine rows the editor's pick list offers. UTF-8, converted to
-- WIN1252 when it runs.
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TQVT_CD, TQVT_DESCRICAO) VALUES ('500', 'Fonte pagadora é matriz da beneficiária no exterior.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TQVT_CD, TQVT_DESCRICAO) VALUES ('510', 'Fonte pagadora é filial, sucursal ou agência de beneficiária no exterior.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TQVT_CD, TQVT_DESCRICAO) VALUES ('520', 'A fonte pagadora é controlada ou coligada da beneficiária no exterior, na forma dos §§ 1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TQVT_CD, TQVT_DESCRICAO) VALUES ('530', 'A fonte pagadora é controladora ou coligada da beneficiária no exterior, na forma dos §§ 1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TQVT_CD, TQVT_DESCRICAO) VALUES ('540', 'A fonte pagadora e a beneficiária no exterior estão sob o controle societário ou administrativo comum ou quando pelo menos 10% do capital de cada uma, pertencer a uma mesma pessoa física ou jurídica.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TQVT_CD, TQVT_DESCRICAO) VALUES ('550', 'A fonte pagadora e a beneficiária no exterior têm participação societária no capital de uma terceira pessoa jurídica, cuja soma as caracterize como controladoras ou coligadas na forma dos §§ 1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TQVT_CD, TQVT_DESCRICAO) VALUES ('560', 'A fonte pagadora ou a beneficiária no exterior mantenha contrato de exclusividade como agente, distribuidor ou concessionário nas operações com bens, serviços e direitos.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TQVT_CD, TQVT_DESCRICAO) VALUES ('570', 'A fonte pagadora e a beneficiária mantém acordo de atuação conjunta.');
INSERT INTO TB_REL_FONTE_BENEFICIARIO (TQVT_CD, TQVT_DESCRICAO) VALUES ('900', 'Não há relação entre a fonte pagadora e a beneficiária no exterior.');
