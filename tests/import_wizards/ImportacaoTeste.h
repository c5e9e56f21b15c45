#pragma once

#include "domain/ambiente/PastaPrograma.h"
#include "domain/valores/Ni.h"
#include "import_wizards/AssistImportacao2010.h"
#include "layouts/AnaliseTeste.h"
#include "shell/CatalogoTeste.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/ColecoesZelm.h"
#include "support/ConteudoBanco.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace LinhasTeste {
inline const QString Cabecalho = QStringLiteral("ZELM|2016|2015|N||L35QJS2|");
inline const QString Respo =
    QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|12345678|||jose@exemplo.com.br|");
inline const QString Decpj =
    QStringLiteral("DECPJ|11222333000181|EMPRESA LTDA|0|11144477735|N|N|N|S|S|N|N|N||");
inline const QString Fim = QStringLiteral("FIMZELM|");
// The database key of the company above in 2015.
inline const QString Chave = QStringLiteral("112223330001812015");

// Thirteen values from the texts given, the rest empty.
inline QString Mensal(const char *identificador, const QStringList &valores)
{
    QStringList campos = valores;
    while (campos.size() < 13)
        campos << QString();
    return QString::fromLatin1(identificador) + QLatin1Char('|') + campos.join(QLatin1Char('|')) +
           QLatin1Char('|');
}

// One beneficiary of code 0561 with its income of January.
inline QStringList Beneficiario(const QString &cpf, const QString &nome, const QString &rendimento)
{
    return {QStringLiteral("BPFDEC|") + cpf + QLatin1Char('|') + nome + QStringLiteral("||"),
            Mensal("RTRT", {rendimento})};
}

// A company's CNPJ from its 12-digit base.
inline QString Cnpj(const char *base)
{
    return QString::fromLatin1(base) + TNi::CalculaDigitosCnpj(QString::fromLatin1(base));
}

// A file of the company with the beneficiaries given under code 0561.
inline QStringList Declaracao(const QList<QStringList> &beneficiarios,
                              const QString &cnpj = QStringLiteral("11222333000181"))
{
    QString declarante = Decpj;
    declarante.replace(QStringLiteral("11222333000181"), cnpj);
    QStringList linhas{Cabecalho, Respo, declarante, QStringLiteral("IDREC|0561|")};
    for (const QStringList &b : beneficiarios)
        linhas += b;
    linhas << Fim;
    return linhas;
}
} // namespace LinhasTeste

// The import wizard over the catalogue of the base fixture (TesteCatalogo's
// own, or the one a declaration was typed into), shown but not modal, its
// questions answered through the message window's test answers.
template <class Base> class TesteAssistImportacaoEm : public TesteAnaliseEm<Base>
{
protected:
    TesteAssistImportacaoEm() { InstalaColecoesZelm(); }
    ~TesteAssistImportacaoEm() override
    {
        m_assistente.reset();
        TFormMessageZelm::LimpaRespostas();
    }

    TFoAssistImportacao2010 &abre()
    {
        m_assistente = std::make_unique<TFoAssistImportacao2010>(nullptr, this->catalogo());
        m_assistente->show();
        return *m_assistente;
    }
    TFoAssistImportacao2010 &assistente() { return *m_assistente; }

    QString arquivo(const QStringList &linhas, const QString &nome = QStringLiteral("decl.txt"))
    {
        return this->escreveArquivo(
            nome, (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    void digita(const QString &caminho)
    {
        m_assistente->EdArquivo->clear();
        QTest::keyClicks(m_assistente->EdArquivo, caminho);
    }
    QAbstractButton *botao(const char *nome) const
    {
        return m_assistente->findChild<QAbstractButton *>(QString::fromLatin1(nome));
    }
    void clica(const char *nome) { QTest::mouseClick(botao(nome), Qt::LeftButton); }
    bool habilitado(const char *nome) const { return botao(nome)->isEnabled(); }
    QString contador(const char *nome) const
    {
        return m_assistente->findChild<QLabel *>(QString::fromLatin1(nome))->text();
    }
    // From page 1 to page 4 with the file at that path.
    void ateADeclarante(const QString &caminho)
    {
        abre();
        digita(caminho);
        clica("btnNext");
        ASSERT_EQ(m_assistente->PaginaAtual(), TFoAssistImportacao2010::PaginaDeclarante)
            << this->mensagensMostradas().join(u'\n');
    }
    void ateADeclarante(const QStringList &linhas) { ateADeclarante(arquivo(linhas)); }
    // Page 4 to page 7.
    void importa()
    {
        clica("btnNext");
        ASSERT_EQ(m_assistente->PaginaAtual(), TFoAssistImportacao2010::PaginaResumo)
            << this->mensagensMostradas().join(u'\n') << this->log().join(u'\n');
    }
    // Each time the decision panel shows: the script, run from inside its
    // waiting loop.
    void aoDecidir(std::function<void()> roteiro)
    {
        assistente().DecisaoMostrada = [this, roteiro] {
            ++m_perguntas;
            QTimer::singleShot(0, &assistente(), roteiro);
        };
    }
    // A choice on the decision panel, for this beneficiary or for all, and
    // Avançar, with the mouse.
    void escolhe(QRadioButton *opcao, bool todos)
    {
        QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(6, opcao->height() / 2));
        if (todos)
            QTest::mouseClick(assistente().CBTodosReg, Qt::LeftButton, {},
                              QPoint(6, assistente().CBTodosReg->height() / 2));
        clica("btnNext");
    }
    static QList<QVariantList> consulta(const QString &sql, const QString &chave = LinhasTeste::Chave)
    {
        return LinhasArquivo(QDir(PastaPrograma::dados())
                                 .filePath(QStringLiteral("ZELM2016") + chave + QStringLiteral(".FDB")),
                             sql);
    }

    int m_perguntas = 0;

private:
    std::unique_ptr<TFoAssistImportacao2010> m_assistente;
};

using TesteAssistImportacao = TesteAssistImportacaoEm<TesteCatalogo>;
