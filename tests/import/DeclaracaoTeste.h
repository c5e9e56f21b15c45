/*
 * Builds the small declaration database that import tests search. ArquivoDeclaracao gives the path
 * for a key; CriaDeclaracao copies the template there, inserts the rows through SQL and returns
 * the ids that lookups are expected to answer. The data folder must exist and hold no file for
 * that key yet, because QFile::copy does not overwrite.
 */
#pragma once

#include "domain/ambiente/PastaPrograma.h"
#include "support/ConteudoBanco.h"

#include <QDir>
#include <QFile>

// A declaration file of the data folder for the key, made from the
// template, with one row of each kind the import's lookups look for:
// operator 112223330001, its holder 111444777, a beneficiary abroad of
// country 105 with NIF AB12, beneficiary 222333444 and an RRA item of
// 333444555.
struct IdsDeclaracao
{
    int32_t operadora;
    int32_t titular;
    int32_t remessaComNif;
};

inline QString ArquivoDeclaracao(const QString &chave)
{
    return QDir(PastaPrograma::dados()).filePath(QStringLiteral("ZELM2016") + chave + QStringLiteral(".FDB"));
}

inline IdsDeclaracao CriaDeclaracao(const QString &chave)
{
    const QString arquivo = ArquivoDeclaracao(chave);
    QFile::copy(PastaPrograma::modelo(), arquivo);
    // QFile::copy carries the permissions over, so a copy of a read-only template would refuse the
    // inserts below.
    QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto executa = [&arquivo](const QString &sql) { ExecutaNoArquivo(arquivo, sql); };
    // Reads the id back as the highest in the table, which is the new row's as long as no other
    // row has a higher one.
    auto ultimoId = [&arquivo](const char *tabela, const char *coluna) {
        return LinhasArquivo(
                   arquivo,
                   QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(coluna), QLatin1String(tabela)))
            .first()
            .first()
            .toInt();
    };
    IdsDeclaracao ids{};
    executa(QStringLiteral(
        "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ) VALUES (7, '2', '112223330001')"));
    ids.operadora = ultimoId("TB_PS_OPERADORA", "TPO_ID");
    // The holder points to its operator through TPT_TPO_ID, so the operator is inserted and its id
    // read first.
    executa(
        QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ) VALUES "
                       "(9, %1, '1', '111444777')")
            .arg(ids.operadora));
    ids.titular = ultimoId("TB_PS_TITULAR", "TPT_ID");
    executa(
        QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, "
                       "TREM_NOME) VALUES (12, 'AB12', 105, '1', 'JANE DOE')"));
    ids.remessaComNif = ultimoId("TB_REMESSA", "TREM_ID");
    executa(QStringLiteral(
        "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '222333444', 'MARIA')"));
    executa(QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ) VALUES (3, "
                           "'1', '1', '333444555')"));
    return ids;
}
