#pragma once

#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <memory>
#include <utility>

// Answers the program's messages in turn (then as a window closed without
// a button) and keeps their texts, in place of the test's recorder.
class RespostasMensagens : public IExibidorMensagens
{
public:
    explicit RespostasMensagens(QList<int32_t> respostas) : m_respostas(std::move(respostas))
    {
        InstalaExibidorMensagens(this);
    }
    ~RespostasMensagens() override { InstalaExibidorMensagens(nullptr); }
    RespostasMensagens(const RespostasMensagens &) = delete;
    RespostasMensagens &operator=(const RespostasMensagens &) = delete;

    int32_t Mostra(const QString &texto, const QString &, int32_t estilo) override
    {
        m_textos << texto;
        return m_respostas.isEmpty() ? RespostaJanelaFechada(estilo) : m_respostas.takeFirst();
    }
    bool PendenciasAberta() override { return false; }
    void MinimizaPesquisa() override {}

    const QStringList &textos() const { return m_textos; }

private:
    QList<int32_t> m_respostas;
    QStringList m_textos;
};

// A catalogue with rows written straight into ZELMS, each with a template copy
// as its file, and the catalogue collection over it.
class TesteCatalogo : public TesteComBanco
{
protected:
    ~TesteCatalogo() override
    {
        m_catalogo.reset();
        InstalaFabricaColecoes({});
    }

    struct Linha
    {
        const char *tipo;
        const char *base;
        const char *nome;
        const char *ano;
        int status = 0;
    };

    static QString comDigitos(const QString &base) { return base + TNi::CalculaDigitosNi(base); }

    void insere(std::initializer_list<Linha> linhas) const
    {
        Conexao conexao;
        conexao.conecta(QDir(m_programa.dados()).filePath(QStringLiteral("ZELM.FDB")), credenciaisTeste());
        Transacao transacao(conexao);
        Comando comando(
            transacao,
            QStringLiteral("INSERT INTO ZELMS (ZELM_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA, "
                           "IN_STATUS, ARQUIVO, IN_NATUREZADECLAR) VALUES (0, ?, ?, ?, ?, ?, ?, ?)"));
        for (const Linha &linha : linhas) {
            const QString base = QString::fromLatin1(linha.base);
            const QString ano = QString::fromLatin1(linha.ano);
            comando.defineParametro(0, QString::fromLatin1(linha.tipo));
            comando.defineParametro(1, base);
            comando.defineParametro(2, QString::fromUtf8(linha.nome));
            comando.defineParametro(3, ano);
            comando.defineParametro(4, linha.status);
            const QString arquivo =
                QStringLiteral("ZELM2016") + comDigitos(base) + ano + QStringLiteral(".FDB");
            comando.defineParametro(5, arquivo);
            comando.defineParametro(6, base.size() == 9 ? 9 : 0);
            comando.executa();
            // Every catalogued row has its file, as the program leaves them.
            QFile::copy(dados(QStringLiteral("ZELM2016PD.FDB")), dados(arquivo));
        }
        transacao.confirma();
    }

    // A declaration created as the program creates it: row and file.
    QString cria(const QString &ni, const QString &nome, const QString &ano = QStringLiteral("2015"))
    {
        TZelm declaracao;
        declaracao.GetContribuinte().SetNi(ni);
        declaracao.GetContribuinte().Nome().SetTexto(nome);
        declaracao.SetAnoCalendario(ano);
        declaracao.SetCodigoNaturezaTolerante(ni.size() == 11 ? 9 : 0);
        catalogo().IncluiDeclaracao(declaracao);
        catalogo().Atualiza();
        return TColecaoZelm::NomeArquivo(declaracao);
    }

    QString dados(const QString &arquivo) const { return QDir(m_programa.dados()).filePath(arquivo); }

    TColecaoZelm &catalogo()
    {
        if (!m_catalogo)
            m_catalogo = std::make_unique<TColecaoZelm>();
        return *m_catalogo;
    }

    // A click on a radio button or check box, where its mark is.
    static void clicaMarca(QWidget *botao)
    {
        QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(6, botao->height() / 2));
    }

    // Shows a window of a script and waits until it takes the keyboard.
    static void ativa(QWidget &janela)
    {
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }

private:
    std::unique_ptr<TColecaoZelm> m_catalogo;
};
