/*
 * Common ground for the delivery tests: it builds a declaration in memory, stores it with its
 * items in a test database, and has the writer turn that database into a file. The order is
 * declarante(), registra(), then novoItem() with salva() or salvaSimples(), and last the writing.
 * registra() sets m_arquivo, which parametros() passes to the writer, so parameters taken earlier
 * would name no database. The remaining helpers read files back and cut off what follows the
 * trailer.
 */
#pragma once

#include "delivery/Gravacao.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/Ni.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

// A declaration made through the catalogue and item collections, and the
// delivery file the writer makes of it.
class TesteGravacao : public TesteComBanco
{
protected:
    // This body runs before the members and the base class are destroyed, so the collections are
    // released while the catalogue and the test database still exist. The empty factory then keeps
    // this test's collections out of the next one.
    ~TesteGravacao() override
    {
        m_declaracao.LiberaColecoes();
        InstalaFabricaColecoes({});
    }

    // Appends the two check digits: 112223330001 becomes 11222333000181, and 123456789 becomes
    // 12345678909.
    static QString ni(const QString &base) { return base + TNi::CalculaDigitosNi(base); }

    // The declarant with its responsible person; the test may change the
    // declaration before registra() stores it.
    void declarante(const QString &base, const QString &nome)
    {
        m_declaracao.GetContribuinte().SetNi(ni(base));
        m_declaracao.GetContribuinte().Nome().SetTexto(nome);
        m_declaracao.SetAnoCalendario(QStringLiteral("2015"));
        m_declaracao.SetCodigoNaturezaTolerante(base.size() == 9 ? 9 : 0);
        TResponsavel &responsavel = m_declaracao.GetResponsavel();
        responsavel.SetNi(ni(QStringLiteral("123456789")));
        responsavel.Nome().SetTexto(QStringLiteral("José da Silva"));
        responsavel.Fone().Ddd().SetTexto(QStringLiteral("61"));
        responsavel.Fone().Numero().SetTexto(QStringLiteral("33334444"));
        responsavel.Email().SetTexto(QStringLiteral("resp@exemplo.com.br"));
        // Only a company gets this second person, whose base is the one the envelope reports as
        // the responsible CPF.
        if (base.size() != 9)
            m_declaracao.GetRespCnpj().SetNi(ni(QStringLiteral("987654321")));
    }

    void registra()
    {
        // The collections must be installed before the catalogue and Itens() are used.
        InstalaColecoesZelm();
        m_catalogo.IncluiDeclaracao(m_declaracao);
        m_arquivo = QDir(m_programa.dados()).filePath(m_declaracao.GetArquivo());
        Itens(m_declaracao).SetModoSequencial(false);
    }

    std::unique_ptr<TZelmItem> novoItem(const QString &codigo, const QString &base, const QString &nome)
    {
        // The item exists in memory only until salva() stores it; base comes without check digits.
        auto item = std::make_unique<TZelmItem>(m_declaracao, m_declaracao);
        item->CodigoRetencao().SetCodigo(codigo);
        item->Beneficiario().SetNi(ni(base));
        item->Beneficiario().Nome().SetTexto(nome);
        return item;
    }

    // A failed ASSERT leaves only this function, so the calling test still runs on.
    void salva(TZelmItem &item) { ASSERT_EQ(Itens(m_declaracao).SalvaItem(item), 1); }

    // An item with income and tax withheld in one month.
    void salvaSimples(const QString &codigo, const QString &base, const QString &nome, int mes,
                      Dinheiro rendimento, Dinheiro retido = Dinheiro())
    {
        auto item = novoItem(codigo, base, nome);
        item->Tributaveis().GetRendimento(mes).SetValor(rendimento);
        item->Tributaveis().GetImpostoRetido(mes).SetValor(retido);
        salva(*item);
    }

    // Callbacks that answer Yes to the overwrite question.
    static TRetornosGravacao sobrescreve()
    {
        TRetornosGravacao retornos;
        retornos.confirma = [](const QString &) { return true; };
        return retornos;
    }

    TParametrosGravacao parametros() const
    {
        TParametrosGravacao parametros;
        parametros.arquivoBanco = m_arquivo;
        parametros.anoConsulta = m_declaracao.GetAnoCalendario();
        parametros.anoCalendario = m_declaracao.GetAnoCalendario();
        parametros.tipoDeclaracao = m_declaracao.GetTipoDeclaracao();
        // Drops the last two of the twelve receipt digits; an empty receipt stays empty.
        parametros.numeroRecibo = m_declaracao.GetNrRecibo().GetTexto().left(10);
        parametros.uf = QStringLiteral("DF");
        return parametros;
    }

    QString pastaSaida() const
    {
        // Creates the folder on each call, which does no harm when it exists.
        const QString pasta = QDir(m_programa.caminho()).filePath(QStringLiteral("Gravadas"));
        QDir().mkpath(pasta);
        return pasta;
    }

    // Writes the file and answers its bytes up to the trailer line.
    QByteArray gravaCorpo(TValoresEnvelope *valores = nullptr)
    {
        // No callbacks are given, so nothing here answers an overwrite question. A test that
        // writes the same file again runs the writer itself with sobrescreve().
        TfoGravacao gravacao(parametros(), {});
        QString caminho = QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.dec"));
        const uint16_t resultado = gravacao.GravaDeclaracao(caminho);
        EXPECT_EQ(resultado, 0) << gravacao.MensagemErro().toStdString();
        if (valores != nullptr)
            *valores = gravacao.ValoresEnvelope();
        // Reads the path as GravaDeclaracao() left it, with the extension actually written.
        return corpo(caminho);
    }

    static QByteArray conteudo(const QString &caminho)
    {
        QFile arquivo(caminho);
        // A file that cannot be opened reads as empty, so a missing expected file shows up as a
        // difference in the comparison.
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    static QByteArray corpo(const QString &caminho)
    {
        const QByteArray bytes = conteudo(caminho);
        const QByteArray trailer("FIMZELM|\r\n");
        const qsizetype fim = bytes.indexOf(trailer);
        // The ten trailer bytes are kept. Without a trailer all bytes are returned, so that a
        // failure shows everything written.
        return fim < 0 ? bytes : bytes.left(fim + trailer.size());
    }

    static QByteArray esperado(const char *nome)
    {
        // ZELM_ESPERADOS has to be a string literal, as it is joined to "/" at compile time.
        return conteudo(QStringLiteral(ZELM_ESPERADOS "/") + QLatin1String(nome));
    }

    TColecaoZelm &catalogo() { return m_catalogo; }

    QString m_arquivo;
    TColecaoZelm m_catalogo;
    TZelm m_declaracao;
};
