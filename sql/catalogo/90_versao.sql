-- Edition 2016, structure version 100: accepted as it is by the program.
INSERT INTO VERSAO (ANO, VERSAO, GERACAO) VALUES (2016, 100, NULL);
