-- Beneficiaries: the persons and companies of the declaration's items, by
-- kind ("1" before "2") and NI. The windows of the editor hold 100 rows.

SET TERM ^ ;

-- Beneficiaries of items by NI.
CREATE PROCEDURE BUSCA_BENEFICIARIOS
RETURNS (IN_PF_PJ VARCHAR(1), NR_PF_PJ VARCHAR(12), NM_NM_EMPR VARCHAR(150))
AS
BEGIN
    FOR SELECT B.IN_PF_PJ, B.NR_PF_PJ, B.NM_NM_EMPR FROM BENEFICIARIOS B
        WHERE EXISTS (SELECT 1 FROM ZELM_ITENS I
                      WHERE I.E_IN_PF_PJ = B.IN_PF_PJ AND I.E_NR_PF_PJ = B.NR_PF_PJ)
        ORDER BY B.IN_PF_PJ, B.NR_PF_PJ
        INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR
    DO
        SUSPEND;
END^

-- Beneficiaries of items by name (upper case, without accents).
CREATE PROCEDURE BUSCA_BENEFICIARIOS_NOME
RETURNS (IN_PF_PJ VARCHAR(1), NR_PF_PJ VARCHAR(12), NM_NM_EMPR VARCHAR(150))
AS
BEGIN
    FOR SELECT B.IN_PF_PJ, B.NR_PF_PJ, B.NM_NM_EMPR FROM BENEFICIARIOS B
        WHERE EXISTS (SELECT 1 FROM ZELM_ITENS I
                      WHERE I.E_IN_PF_PJ = B.IN_PF_PJ AND I.E_NR_PF_PJ = B.NR_PF_PJ)
        ORDER BY B.NM_NM_EMPR_CV, B.IN_PF_PJ, B.NR_PF_PJ
        INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR
    DO
        SUSPEND;
END^

-- The beneficiary of that kind and NI when its name is known, followed by the
-- beneficiaries of items after it, QUANTIDADE rows at most (at least one);
-- no row for an unknown beneficiary.
CREATE PROCEDURE BUSCA_BENEFICIARIO (
    IN_PF_PJ_IN VARCHAR(1),
    NR_PF_PJ_IN VARCHAR(12),
    QUANTIDADE INTEGER)
RETURNS (IN_PF_PJ VARCHAR(1), NR_PF_PJ VARCHAR(12), NM_NM_EMPR VARCHAR(150))
AS
DECLARE VARIABLE RESTAM INTEGER;
BEGIN
    FOR SELECT IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR FROM BENEFICIARIOS
        WHERE IN_PF_PJ = :IN_PF_PJ_IN AND NR_PF_PJ = :NR_PF_PJ_IN
        INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR
    DO
    BEGIN
        SUSPEND;
        RESTAM = IIF(COALESCE(QUANTIDADE, 1) > 1, QUANTIDADE - 1, 0);
        IF (RESTAM > 0) THEN
            FOR SELECT FIRST (:RESTAM) B.IN_PF_PJ, B.NR_PF_PJ, B.NM_NM_EMPR FROM BENEFICIARIOS B
                WHERE (B.IN_PF_PJ > :IN_PF_PJ_IN
                       OR (B.IN_PF_PJ = :IN_PF_PJ_IN AND B.NR_PF_PJ > :NR_PF_PJ_IN))
                  AND EXISTS (SELECT 1 FROM ZELM_ITENS I
                              WHERE I.E_IN_PF_PJ = B.IN_PF_PJ AND I.E_NR_PF_PJ = B.NR_PF_PJ)
                ORDER BY B.IN_PF_PJ, B.NR_PF_PJ
                INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR
            DO
                SUSPEND;
    END
END^

-- The window of beneficiaries of items after the given key.
CREATE PROCEDURE BUSCA_BENEFICIARIO_PROX (
    IN_PF_PJ_IN VARCHAR(1),
    NR_PF_PJ_IN VARCHAR(12))
RETURNS (IN_PF_PJ VARCHAR(1), NR_PF_PJ VARCHAR(12), NM_NM_EMPR VARCHAR(150))
AS
BEGIN
    FOR SELECT FIRST 100 B.IN_PF_PJ, B.NR_PF_PJ, B.NM_NM_EMPR FROM BENEFICIARIOS B
        WHERE (B.IN_PF_PJ > :IN_PF_PJ_IN OR (B.IN_PF_PJ = :IN_PF_PJ_IN AND B.NR_PF_PJ > :NR_PF_PJ_IN))
          AND EXISTS (SELECT 1 FROM ZELM_ITENS I
                      WHERE I.E_IN_PF_PJ = B.IN_PF_PJ AND I.E_NR_PF_PJ = B.NR_PF_PJ)
        ORDER BY B.IN_PF_PJ, B.NR_PF_PJ
        INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR
    DO
        SUSPEND;
END^

-- The window before the given key, nearest first (the caller orders it).
CREATE PROCEDURE BUSCA_BENEFICIARIO_ANT (
    IN_PF_PJ_IN VARCHAR(1),
    NR_PF_PJ_IN VARCHAR(12))
RETURNS (IN_PF_PJ VARCHAR(1), NR_PF_PJ VARCHAR(12), NM_NM_EMPR VARCHAR(150))
AS
BEGIN
    FOR SELECT FIRST 100 B.IN_PF_PJ, B.NR_PF_PJ, B.NM_NM_EMPR FROM BENEFICIARIOS B
        WHERE (B.IN_PF_PJ < :IN_PF_PJ_IN OR (B.IN_PF_PJ = :IN_PF_PJ_IN AND B.NR_PF_PJ < :NR_PF_PJ_IN))
          AND EXISTS (SELECT 1 FROM ZELM_ITENS I
                      WHERE I.E_IN_PF_PJ = B.IN_PF_PJ AND I.E_NR_PF_PJ = B.NR_PF_PJ)
        ORDER BY B.IN_PF_PJ DESC, B.NR_PF_PJ DESC
        INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR
    DO
        SUSPEND;
END^

-- Every beneficiary that has an income statement (an item or an accumulated-
-- income item) after the given key, in key order; the statement page counts
-- them through this procedure, so it is not cut here: its windows take the
-- first rows, which the walk gives without reading the rest. The rest of
-- the given kind, then the later kinds: each walk starts at its first key,
-- where one condition joining both would first gather every later key.
CREATE PROCEDURE BUSCA_BENEFICIARIO_RRA_PROX (
    IN_PF_PJ_IN VARCHAR(1),
    NR_PF_PJ_IN VARCHAR(12))
RETURNS (IN_PF_PJ VARCHAR(1), NR_PF_PJ VARCHAR(12), NM_NM_EMPR VARCHAR(150))
AS
BEGIN
    FOR SELECT B.IN_PF_PJ, B.NR_PF_PJ, B.NM_NM_EMPR FROM BENEFICIARIOS B
        WHERE B.IN_PF_PJ = :IN_PF_PJ_IN AND B.NR_PF_PJ > :NR_PF_PJ_IN
          AND (EXISTS (SELECT 1 FROM ZELM_ITENS I
                       WHERE I.E_IN_PF_PJ = B.IN_PF_PJ AND I.E_NR_PF_PJ = B.NR_PF_PJ)
               OR EXISTS (SELECT 1 FROM RRA_ITEM R
                          WHERE R.IN_PF_PJ = B.IN_PF_PJ AND R.NR_PF_PJ = B.NR_PF_PJ))
        PLAN (B ORDER PK_BENEFICIARIOS)
        ORDER BY B.IN_PF_PJ, B.NR_PF_PJ
        INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR
    DO
        SUSPEND;
    FOR SELECT B.IN_PF_PJ, B.NR_PF_PJ, B.NM_NM_EMPR FROM BENEFICIARIOS B
        WHERE B.IN_PF_PJ > :IN_PF_PJ_IN
          AND (EXISTS (SELECT 1 FROM ZELM_ITENS I
                       WHERE I.E_IN_PF_PJ = B.IN_PF_PJ AND I.E_NR_PF_PJ = B.NR_PF_PJ)
               OR EXISTS (SELECT 1 FROM RRA_ITEM R
                          WHERE R.IN_PF_PJ = B.IN_PF_PJ AND R.NR_PF_PJ = B.NR_PF_PJ))
        PLAN (B ORDER PK_BENEFICIARIOS)
        ORDER BY B.IN_PF_PJ, B.NR_PF_PJ
        INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR
    DO
        SUSPEND;
END^

-- The statement beneficiaries before the given key, nearest first, 100 at
-- most (the caller orders them).
CREATE PROCEDURE BUSCA_BENEFICIARIO_RRA_ANT (
    IN_PF_PJ_IN VARCHAR(1),
    NR_PF_PJ_IN VARCHAR(12))
RETURNS (IN_PF_PJ VARCHAR(1), NR_PF_PJ VARCHAR(12), NM_NM_EMPR VARCHAR(150))
AS
BEGIN
    FOR SELECT FIRST 100 B.IN_PF_PJ, B.NR_PF_PJ, B.NM_NM_EMPR FROM BENEFICIARIOS B
        WHERE (B.IN_PF_PJ < :IN_PF_PJ_IN OR (B.IN_PF_PJ = :IN_PF_PJ_IN AND B.NR_PF_PJ < :NR_PF_PJ_IN))
          AND (EXISTS (SELECT 1 FROM ZELM_ITENS I
                       WHERE I.E_IN_PF_PJ = B.IN_PF_PJ AND I.E_NR_PF_PJ = B.NR_PF_PJ)
               OR EXISTS (SELECT 1 FROM RRA_ITEM R
                          WHERE R.IN_PF_PJ = B.IN_PF_PJ AND R.NR_PF_PJ = B.NR_PF_PJ))
        ORDER BY B.IN_PF_PJ DESC, B.NR_PF_PJ DESC
        INTO :IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR
    DO
        SUSPEND;
END^

SET TERM ; ^

-- Beneficiaries with an income statement (an item or an accumulated-income
-- item), for the searches of statements and the report wizard's choice of
-- one statement; names are matched on their converted form.
CREATE VIEW V_SELECIONABENEFRRA (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV)
AS
SELECT B.IN_PF_PJ, B.NR_PF_PJ, B.NM_NM_EMPR, B.NM_NM_EMPR_CV FROM BENEFICIARIOS B
WHERE EXISTS (SELECT 1 FROM ZELM_ITENS I WHERE I.E_IN_PF_PJ = B.IN_PF_PJ AND I.E_NR_PF_PJ = B.NR_PF_PJ)
   OR EXISTS (SELECT 1 FROM RRA_ITEM R WHERE R.IN_PF_PJ = B.IN_PF_PJ AND R.NR_PF_PJ = B.NR_PF_PJ);
