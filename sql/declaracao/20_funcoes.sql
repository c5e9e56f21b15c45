-- Helpers used by the procedures of the declaration database.

SET TERM ^ ;

-- A name in upper case without accents, for ordering and searching. Accented
-- letters are named by their WIN1252 codes so that this script stays ASCII.
CREATE FUNCTION CONVERTE_NOME (NOME VARCHAR(150))
RETURNS VARCHAR(150)
AS
DECLARE VARIABLE R VARCHAR(150);
BEGIN
    R = UPPER(TRIM(NOME));
    R = REPLACE(R, ASCII_CHAR(192), 'A');
    R = REPLACE(R, ASCII_CHAR(193), 'A');
    R = REPLACE(R, ASCII_CHAR(194), 'A');
    R = REPLACE(R, ASCII_CHAR(195), 'A');
    R = REPLACE(R, ASCII_CHAR(196), 'A');
    R = REPLACE(R, ASCII_CHAR(197), 'A');
    R = REPLACE(R, ASCII_CHAR(199), 'C');
    R = REPLACE(R, ASCII_CHAR(200), 'E');
    R = REPLACE(R, ASCII_CHAR(201), 'E');
    R = REPLACE(R, ASCII_CHAR(202), 'E');
    R = REPLACE(R, ASCII_CHAR(203), 'E');
    R = REPLACE(R, ASCII_CHAR(204), 'I');
    R = REPLACE(R, ASCII_CHAR(205), 'I');
    R = REPLACE(R, ASCII_CHAR(206), 'I');
    R = REPLACE(R, ASCII_CHAR(207), 'I');
    R = REPLACE(R, ASCII_CHAR(209), 'N');
    R = REPLACE(R, ASCII_CHAR(210), 'O');
    R = REPLACE(R, ASCII_CHAR(211), 'O');
    R = REPLACE(R, ASCII_CHAR(212), 'O');
    R = REPLACE(R, ASCII_CHAR(213), 'O');
    R = REPLACE(R, ASCII_CHAR(214), 'O');
    R = REPLACE(R, ASCII_CHAR(216), 'O');
    R = REPLACE(R, ASCII_CHAR(217), 'U');
    R = REPLACE(R, ASCII_CHAR(218), 'U');
    R = REPLACE(R, ASCII_CHAR(219), 'U');
    R = REPLACE(R, ASCII_CHAR(220), 'U');
    R = REPLACE(R, ASCII_CHAR(221), 'Y');
    R = REPLACE(R, ASCII_CHAR(159), 'Y');
    RETURN R;
END^

-- Whether NOME matches the typed FILTRO under the search option OPCAO:
-- 0 the same name, 1 a name beginning with the text, 2 every word of the text
-- anywhere in the name; any other option matches every name.
CREATE FUNCTION NOME_ATENDE (NOME VARCHAR(150), FILTRO VARCHAR(150), OPCAO INTEGER)
RETURNS SMALLINT
AS
DECLARE VARIABLE N VARCHAR(150);
DECLARE VARIABLE F VARCHAR(151);
DECLARE VARIABLE P INTEGER;
DECLARE VARIABLE PALAVRA VARCHAR(150);
BEGIN
    N = COALESCE(CONVERTE_NOME(NOME), '');
    F = COALESCE(CONVERTE_NOME(FILTRO), '');
    IF (OPCAO = 0) THEN
        RETURN IIF(N = F, 1, 0);
    IF (OPCAO = 1) THEN
        RETURN IIF(N STARTING WITH F, 1, 0);
    IF (OPCAO = 2) THEN
    BEGIN
        F = F || ' ';
        WHILE (CHAR_LENGTH(F) > 0) DO
        BEGIN
            P = POSITION(' ' IN F);
            PALAVRA = SUBSTRING(F FROM 1 FOR P - 1);
            F = SUBSTRING(F FROM P + 1);
            IF (CHAR_LENGTH(PALAVRA) > 0 AND POSITION(PALAVRA IN N) = 0) THEN
                RETURN 0;
        END
    END
    RETURN 1;
END^

-- Keeps the name of a person or company: a new NI gets a row, a known one
-- gets the name only when a non-empty different name is given.
CREATE PROCEDURE GUARDA_BENEFICIARIO (
    IN_PF_PJ VARCHAR(1),
    NR_PF_PJ VARCHAR(12),
    NM_NM_EMPR VARCHAR(150))
AS
DECLARE VARIABLE EXISTE INTEGER = 0;
DECLARE VARIABLE ATUAL VARCHAR(150);
BEGIN
    IF (IN_PF_PJ IS NULL OR NR_PF_PJ IS NULL OR TRIM(NR_PF_PJ) = '') THEN
        EXIT;
    SELECT 1, NM_NM_EMPR FROM BENEFICIARIOS
    WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = :NR_PF_PJ
    INTO :EXISTE, :ATUAL;
    IF (EXISTE = 0) THEN
        INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV)
        VALUES (:IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR, CONVERTE_NOME(:NM_NM_EMPR));
    ELSE IF (TRIM(COALESCE(NM_NM_EMPR, '')) <> '' AND NM_NM_EMPR IS DISTINCT FROM ATUAL) THEN
        UPDATE BENEFICIARIOS
        SET NM_NM_EMPR = :NM_NM_EMPR, NM_NM_EMPR_CV = CONVERTE_NOME(:NM_NM_EMPR)
        WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = :NR_PF_PJ;
END^

-- Forgets the name of a person or company nothing of the declaration refers
-- to any more, so that the beneficiary lists hold no leftovers.
CREATE PROCEDURE EXCLUI_BENEFICIARIO_ORFAO (
    IN_PF_PJ VARCHAR(1),
    NR_PF_PJ VARCHAR(12))
AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM ZELM_ITENS
                    WHERE E_IN_PF_PJ = :IN_PF_PJ AND E_NR_PF_PJ = :NR_PF_PJ)
        AND NOT EXISTS (SELECT 1 FROM RRA_ITEM
                        WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = :NR_PF_PJ)
        AND NOT EXISTS (SELECT 1 FROM RRA_ITEM
                        WHERE IN_PF_PJ_ADVOGADO = :IN_PF_PJ AND NR_ADVOGADO = :NR_PF_PJ)
        AND NOT EXISTS (SELECT 1 FROM TB_PS_OPERADORA
                        WHERE TPO_IN_PF_PJ = :IN_PF_PJ AND TPO_NR_PF_PJ = :NR_PF_PJ)
        AND NOT EXISTS (SELECT 1 FROM TB_PS_TITULAR
                        WHERE TPT_IN_PF_PJ = :IN_PF_PJ AND TPT_NR_PF_PJ = :NR_PF_PJ)
        AND NOT EXISTS (SELECT 1 FROM TB_PS_DEPENDENTE
                        WHERE TPD_IN_PF_PJ = :IN_PF_PJ AND TPD_NR_PF_PJ = :NR_PF_PJ)) THEN
        DELETE FROM BENEFICIARIOS WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = :NR_PF_PJ;
END^

SET TERM ; ^
