-- Rows every new declaration starts with. This file is UTF-8 and is converted
-- to WIN1252 when it runs.

-- Edition 2016, structure version 100, and the program version that made it.
INSERT INTO VERSAO (ANO, VERSAO, GERACAO) VALUES (2016, 100, 'Versão 1.0');

-- The declarant's own sheet; INCLUI_ATU_ZELM fills its kind, NI and name.
INSERT INTO FONTES (FONTE_DK, IN_TIPO, TIPO_PROCESSO) VALUES (1, 0, 0);
