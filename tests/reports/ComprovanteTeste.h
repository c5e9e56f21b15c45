/*
 * Gives the statement tests a declaration filled by direct SQL and a private folder for the PDFs.
 * The helpers write beneficiaries, items and accumulated income with parameterised inserts, and a
 * test then prints and finds its files by name prefix. The clock and the queued message answers
 * are shared by the whole program, so the destructor resets both.
 */
#pragma once

#include "RelatorioTexto.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "editing/DeclaracaoTeste.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QDir>
#include <QTemporaryDir>

// A declaration whose beneficiaries are written straight to its database,
// and its statements printed to the PDF folder of the test.
class TesteImpressaoComprovantes : public TesteDeclaracao
{
protected:
    TesteImpressaoComprovantes()
    {
        // Printed dates come out the same on each run, such as 01/03/2016 in the footer of the
        // list of statements not issued.
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
        TArquivoIni(PastaPrograma::arquivoConfiguracao())
            .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
    }
    ~TesteImpressaoComprovantes() override
    {
        Relogio::fixa(QDateTime());
        TFormMessageZelm::LimpaRespostas();
    }

    static void beneficiario(const char *tipo, const char *ni, const char *nome)
    {
        // Matching on kind and number keeps one row per beneficiary: a company given two items is
        // written twice but stored once, with the latest name.
        executa(QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                               "VALUES (?, ?, ?) MATCHING (IN_PF_PJ, NR_PF_PJ)"),
                {QString::fromLatin1(tipo), QString::fromLatin1(ni), QString::fromUtf8(nome)});
    }

    // An item of the declarant's own part (column = reais).
    static void item(const char *codigo, const char *tipo, const char *ni, const char *nome,
                     const QList<std::pair<const char *, double>> &valores = {})
    {
        beneficiario(tipo, ni, nome);
        QString colunas = QStringLiteral("ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ");
        QString marcas = QStringLiteral("0, 1, ?, ?, ?");
        QVariantList parametros{QString::fromLatin1(codigo), QString::fromLatin1(tipo),
                                QString::fromLatin1(ni)};
        // Columns, marks and parameters must grow together. With two amounts, the three marks
        // become five and the parameters go from three to five, in column order. Column names go
        // into the SQL text unbound, so they must be real ones.
        for (const auto &[coluna, valor] : valores) {
            colunas += QStringLiteral(", ") + QLatin1String(coluna);
            marcas += QStringLiteral(", ?");
            parametros << valor;
        }
        executa(QStringLiteral("INSERT INTO ZELM_ITENS (%1) VALUES (%2)").arg(colunas, marcas), parametros);
    }

    // An accumulated-income row of a person of the declarant's own kind.
    static void rra(const char *cpf, const char *nome, const char *processo,
                    const QList<std::pair<const char *, double>> &valores)
    {
        beneficiario("1", cpf, nome);
        QString colunas =
            QStringLiteral("RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, RRA_PROCESSO");
        QString marcas = QStringLiteral("0, '1', '1', ?, 'SALARIOS ATRASADOS', ?");
        QVariantList parametros{QString::fromLatin1(cpf), QString::fromLatin1(processo)};
        for (const auto &[coluna, valor] : valores) {
            colunas += QStringLiteral(", ") + QLatin1String(coluna);
            marcas += QStringLiteral(", ?");
            parametros << valor;
        }
        executa(QStringLiteral("INSERT INTO RRA_ITEM (%1) VALUES (%2)").arg(colunas, marcas), parametros);
    }

    // The PDF files of the folder whose names start so, oldest name first.
    QStringList pdfs(const QString &prefixo) const
    {
        // An empty prefix gives the pattern *.pdf and so lists all the PDFs in the folder.
        QStringList arquivos;
        for (const QString &nome :
             QDir(m_pdfs.path()).entryList({prefixo + QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            arquivos << QDir(m_pdfs.path()).filePath(nome);
        return arquivos;
    }

    // Removes the folder and its PDFs on destruction, so they must be read while the fixture
    // lives.
    QTemporaryDir m_pdfs;
};
