#pragma once

// Declarations of beneficiary items for the benchmarks of the check: each
// size gets a declarant and file of its own in a program folder made from
// the build's databases.

#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/Ni.h"
#include "domain/verificacao/QuadroVerifica.h"
#include "store/Colecao.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/VerificaAnexos.h"

#include "Relato.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <functional>

namespace DeclaracaoBench {
inline const QString Ano = QStringLiteral("2015");
inline const QString Codigo = QStringLiteral("0561");

// A declarant of its own per size: the root is `inicio` and the size in
// seven digits, so that every size up to 9,999,999 gives a valid CNPJ.
inline QString cnpjDoTamanho(int itens, QChar inicio = u'1')
{
    const QString base =
        QString(inicio) + QStringLiteral("%1").arg(itens, 7, 10, QLatin1Char('0')) + QStringLiteral("0001");
    return base + TNi::CalculaDigitosCnpj(base);
}

inline void preparaDeclaracao(TZelm &declaracao, int itens)
{
    declaracao.GetContribuinte().SetNi(cnpjDoTamanho(itens));
    declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("DECLARANTE LTDA"));
    declaracao.SetAnoCalendario(Ano);
    declaracao.SetCodigoNaturezaTolerante(0);
    TResponsavel &responsavel = declaracao.GetResponsavel();
    responsavel.SetNi(QStringLiteral("123456789") + TNi::CalculaDigitosCpf(QStringLiteral("123456789")));
    responsavel.Nome().SetTexto(QStringLiteral("JOSE DA SILVA"));
    responsavel.Fone().Ddd().SetTexto(QStringLiteral("61"));
    responsavel.Fone().Numero().SetTexto(QStringLiteral("33334444"));
    responsavel.Email().SetTexto(QStringLiteral("resp@exemplo.com.br"));
    declaracao.GetRespCnpj().SetNi(QStringLiteral("987654321") +
                                   TNi::CalculaDigitosCpf(QStringLiteral("987654321")));
}

// The declaration of `itens` items as the program has it once opened: its
// declarant, its file and its key.
inline void abreDeclaracao(TZelm &declaracao, int itens)
{
    preparaDeclaracao(declaracao, itens);
    declaracao.SetArquivo(TColecaoZelm::NomeArquivo(declaracao));
    declaracao.SetChave(QStringLiteral("1"));
}

// A salary with tax withheld in every month.
inline void preencheItem(TZelmItem &item, int n)
{
    const QString base = QString::number(100'000'000 + n);
    item.SetChave(QString());
    item.Beneficiario().SetNi(base + TNi::CalculaDigitosCpf(base));
    item.Beneficiario().Nome().SetTexto(QStringLiteral("BENEFICIARIO DE TESTE"));
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
        item.Tributaveis().GetRendimento(mes).SetValor(Dinheiro::deInteiro(3000 + n % 1000));
        item.Tributaveis().GetImpostoRetido(mes).SetValor(Dinheiro::deInteiro(100));
    }
}

inline void criaDeclaracao(int itens)
{
    TColecaoZelm catalogo;
    TZelm declaracao;
    preparaDeclaracao(declaracao, itens);
    catalogo.IncluiDeclaracao(declaracao);
    TColecaoZelmItem &colecao = Itens(declaracao);
    colecao.SetModoSequencial(true);
    colecao.SetModoInterativo(false);
    TZelmItem item(declaracao, declaracao);
    item.CodigoRetencao().SetCodigo(Codigo);
    for (int n = 1; n <= itens; ++n) {
        preencheItem(item, n);
        colecao.SalvaItem(item);
    }
    declaracao.LiberaColecoes();
}

// The program folder at `pasta` with copies of the build's catalogue and
// template; false when it could not be made.
inline bool preparaPasta(const QString &pasta, const char *dadosBuild)
{
    if (!QDir(pasta).mkpath(QStringLiteral("DADOS")))
        return false;
    PastaPrograma::defineParaTestes(pasta);
    for (const QString &arquivo : {PastaPrograma::modelo(), PastaPrograma::catalogo()}) {
        const QString origem = QDir(QString::fromUtf8(dadosBuild)).filePath(QFileInfo(arquivo).fileName());
        if (!QFile::copy(origem, arquivo))
            return false;
        QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return true;
}

// Counts what the walk writes and keeps nothing.
class QuadroContador : public IQuadroVerificaDeclaracao
{
public:
    void AdicionaTituloFundo(const QString &, const QString &) override {}
    void AdicionaTituloProcesso(const QString &, const QString &) override {}
    void AdicionaTituloExterior() override {}
    void AdicionaTituloBeneficiario(const QString &) override {}
    void AdicionaTituloPlanoSaude(const QString &) override {}
    void AdicionaTituloRra(const QString &) override {}
    void AdicionaSubtituloRra(const QString &) override {}
    void AdicionaLinha(const QString &) override {}
    void TransfereErros(TErros &lista) override
    {
        for (qsizetype i = 0; i < lista.Count(); ++i)
            m_erros += lista.GetItem(i).TipoErro() == TErro::Erro ? 1 : 0;
    }
    void SetVerificados(int32_t) override {}
    void ProcessaMensagens() override {}
    bool MostraAvisos() const override { return true; }
    bool Interrompida() const override { return false; }
    void SetConcluida(bool) override {}
    void LiberaTeclas() override {}
    int32_t NumErros() const override { return m_erros; }

private:
    int32_t m_erros = 0;
};

// The whole check of the declaration over a frame that keeps nothing.
struct Caminhada
{
    int32_t vistos = 0;
    int32_t erros = 0;
};
inline Caminhada percorre(TZelm &declaracao)
{
    TErros lista(true);
    declaracao.SetErros(&lista);
    QuadroContador quadro;
    TVerificaAnexosZelm anexos(declaracao);
    Caminhada caminhada;
    declaracao.Verifica(lista, quadro, caminhada.vistos, anexos);
    declaracao.SetErros(nullptr);
    caminhada.erros = quadro.NumErros();
    return caminhada;
}

// The main of a benchmark of one declaration whose two sides run as
// children of this same executable. Called as `<exe> <mode> <folder>
// <items>`, it runs `executa` there once and prints its figures (a run that
// saw nothing fails); otherwise it makes a program folder with a
// declaration of Relato::linhas(100,000) items and hands `compara` the
// item count and a maker of each side's run.
using Lado = std::function<Relato::Filho()>;
inline int
principal(const char *nome, const QStringList &argumentos,
          const std::function<Relato::Filho(const QString &modo, int itens)> &executa,
          const std::function<void(int itens, const std::function<Lado(const QString &)> &lado)> &compara)
{
    try {
        if (argumentos.size() == 4) {
            PastaPrograma::defineParaTestes(argumentos.at(2));
            const Relato::Filho filho = executa(argumentos.at(1), argumentos.at(3).toInt());
            if (filho.vistos == 0)
                return 1;
            Relato::imprimeFilho(filho);
            return 0;
        }
        QTemporaryDir pasta;
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD)) {
            std::fprintf(stderr, "%s: pasta temporária não criada\n", nome);
            return 1;
        }
        const int itens = Relato::linhas(100'000);
        criaDeclaracao(itens);
        TColecao::LiberaConexoes();
        compara(itens, [&pasta, itens](const QString &modo) -> Lado {
            return [&pasta, modo, itens] {
                return Relato::executaFilho({modo, pasta.path(), QString::number(itens)});
            };
        });
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "%s: %s\n", nome, erro.what());
        return 1;
    }
    return 0;
}
} // namespace DeclaracaoBench
