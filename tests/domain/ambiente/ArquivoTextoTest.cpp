/*
 * Exercises TArquivoTexto on real files: writing, reading line by line, and the question put to
 * the user when a file cannot be opened. The last case checks the notices for a declaration that
 * was not found. Messages go to one installed display, which the fixture replaces with its own
 * recorder, so a case can set the answer beforehand and inspect the texts afterwards.
 */
#include "domain/ambiente/ArquivoTexto.h"
#include "domain/mensagens/AvisoDeclaracao.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <vector>

namespace {
// Answers every message with the given answer, after running an optional
// action (what the user does before answering).
class ExibidorRespondente : public IExibidorMensagens
{
public:
    int32_t Mostra(const QString &texto, const QString &titulo, int32_t estilo) override
    {
        textos.push_back(texto);
        titulos.push_back(titulo);
        estilos.push_back(estilo);
        // Runs after the message is recorded and before the answer is returned, so whatever it
        // changes is in place when the caller acts on the answer.
        if (antesDeResponder)
            antesDeResponder();
        return resposta;
    }
    bool PendenciasAberta() override { return false; }
    void MinimizaPesquisa() override {}

    std::vector<QString> textos;
    std::vector<QString> titulos;
    std::vector<int32_t> estilos;
    // With Nao as the default, a failed open gives up after its first question unless a case sets
    // another answer.
    int32_t resposta = RespostaMensagem::Nao;
    std::function<void()> antesDeResponder;
};

class ArquivoTextoTest : public TesteComPasta
{
protected:
    void SetUp() override { InstalaExibidorMensagens(&m_exibidor); }
    // The installed pointer refers to a member of the fixture, so it has to be withdrawn before
    // the fixture is destroyed.
    void TearDown() override { InstalaExibidorMensagens(nullptr); }

    QString caminho(const QString &nome) const { return QDir(m_programa.caminho()).filePath(nome); }

    ExibidorRespondente m_exibidor;
};
} // namespace

TEST_F(ArquivoTextoTest, GravaCriandoAsPastasEmWindows1252ComCrLf)
{
    // Neither ErroImp nor sub exists yet; opening for writing has to create both.
    const QString nome = caminho(QStringLiteral("ErroImp/sub/Erros.txt"));
    TArquivoTexto arquivo;
    ASSERT_TRUE(arquivo.AbreEscrita(nome));
    EXPECT_TRUE(arquivo.GravaLinha(QStringLiteral("ação")));
    EXPECT_TRUE(arquivo.GravaLinha(QString()));
    // Closed before the file is read through a second handle, so that no written line is still
    // held in a buffer.
    arquivo.Fecha();

    QFile gravado(nome);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    // The ç and ã take one byte each, E7 and E3, and the empty string gives a bare CR LF.
    EXPECT_EQ(gravado.readAll(), QByteArray("a\xe7\xe3o\r\n\r\n"));
    EXPECT_TRUE(m_exibidor.textos.empty());
}

TEST_F(ArquivoTextoTest, LeLinhasAteOFim)
{
    QFile entrada(caminho(QStringLiteral("linhas.txt")));
    ASSERT_TRUE(entrada.open(QIODevice::WriteOnly));
    // Mixes a CR LF, a bare LF and a last line with no end at all; the three must come out alike,
    // with C9 read as É.
    entrada.write("PRIMEIRA\r\nSEGUNDA \xc9\nTERCEIRA");
    entrada.close();

    TArquivoTexto arquivo;
    ASSERT_TRUE(arquivo.AbreLeitura(entrada.fileName()));
    QStringList lidas;
    QString linha;
    while (!arquivo.FimArquivo()) {
        ASSERT_TRUE(arquivo.LeLinha(linha));
        lidas.append(linha);
    }
    EXPECT_EQ(lidas, QStringList({"PRIMEIRA", "SEGUNDA É", "TERCEIRA"}));
    // Reading past the end returns false without setting Erro, which is how a caller tells the end
    // of the file from a failed read.
    EXPECT_FALSE(arquivo.LeLinha(linha));
    EXPECT_FALSE(arquivo.Erro());
}

TEST_F(ArquivoTextoTest, AbreNaSegundaTentativaDepoisDoSim)
{
    const QString nome = caminho(QStringLiteral("chega.txt"));
    m_exibidor.resposta = RespostaMensagem::Sim;
    // Creates the file while the question is open, so the first attempt fails and the one after
    // Sim succeeds. The single recorded text shows that it was asked just once.
    m_exibidor.antesDeResponder = [&] {
        QFile criado(nome);
        ASSERT_TRUE(criado.open(QIODevice::WriteOnly));
    };
    TArquivoTexto arquivo;
    EXPECT_TRUE(arquivo.AbreLeitura(nome));
    ASSERT_EQ(m_exibidor.textos.size(), 1u);
    EXPECT_EQ(m_exibidor.textos[0], QStringLiteral("Não foi possível abrir o arquivo ") + nome +
                                        QStringLiteral(". Tentar Novamente?"));
    EXPECT_EQ(m_exibidor.estilos[0], EstiloMensagem::Pergunta | EstiloMensagem::SimNao);
}

TEST_F(ArquivoTextoTest, NaoDesisteDeAbrir)
{
    const QString nome = caminho(QStringLiteral("nunca.txt"));
    TArquivoTexto arquivo;
    // EmTresLinhas changes only how the question is laid out, with the path on a line of its own;
    // answering Nao still ends the attempt with the file not open.
    EXPECT_FALSE(arquivo.AbreLeitura(nome, TArquivoTexto::TPergunta::EmTresLinhas));
    EXPECT_FALSE(arquivo.Aberto());
    ASSERT_EQ(m_exibidor.textos.size(), 1u);
    EXPECT_EQ(m_exibidor.textos[0], QStringLiteral("Não foi possível abrir o arquivo.\n") + nome +
                                        QStringLiteral("\nTentar novamente?"));
}

TEST_F(ArquivoTextoTest, ErroDeLeituraNaoPassaPorFimDeArquivo)
{
    // Reading the start of a process's own memory fails with an I/O error.
    TArquivoTexto arquivo;
    ASSERT_TRUE(arquivo.AbreLeitura(QStringLiteral("/proc/self/mem")));
    QString linha;
    EXPECT_FALSE(arquivo.LeLinha(linha));
    EXPECT_TRUE(arquivo.Erro());
    // Throwing keeps a loop on FimArquivo, like the one in LeLinhasAteOFim, from taking a failed
    // read for the end and accepting a partial file as whole.
    EXPECT_THROW(arquivo.FimArquivo(), TErro);
}

TEST_F(ArquivoTextoTest, AvisoDeDeclaracaoNaoEncontrada)
{
    AvisaDeclaracaoNaoEncontrada(TFiltroDeclaracao::Ni);
    AvisaDeclaracaoNaoEncontrada(TFiltroDeclaracao::Nome);
    AvisaDeclaracaoNaoEncontrada(TFiltroDeclaracao::AnoCalendario);
    // The filter picks the end of the sentence, and Ni covers both CPF and CNPJ. The texts are
    // compared in the order of the calls.
    EXPECT_EQ(m_exibidor.textos,
              std::vector<QString>({QStringLiteral("Não consta declaração para este CPF/CNPJ."),
                                    QStringLiteral("Não consta declaração para este nome/nome empresarial."),
                                    QStringLiteral("Não consta declaração para este ano-calendário.")}));
    EXPECT_EQ(m_exibidor.titulos[0], QStringLiteral("Aviso"));
    EXPECT_EQ(m_exibidor.estilos[0], EstiloMensagem::Informacao);
}
