/*
 * Gives main-window tests their working ground: the constructor swaps the window's services for
 * lambdas that count calls or hand out a recording frame, and the destructor restores them. The
 * window is built only when first asked for, so it starts with the swapped services already in
 * place. Declarations are written through the collections, and two helpers then edit the database
 * files by direct SQL to reach states such as a file the catalogue does not list.
 */
#include "shell/PrincipalTeste.h"

#include "domain/declaracao/ColecoesDeclaracao.h"
#include "domain/valores/Ni.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/Colecao.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

#include <QDir>
#include <QStandardPaths>

QString cpfValido(const QString &base)
{
    return base + TNi::CalculaDigitosCpf(base);
}

void preencheDeclaracao(TZelm &declaracao, const QString &ni, const QString &nome)
{
    declaracao.GetContribuinte().SetNi(ni);
    declaracao.GetContribuinte().Nome().SetTexto(nome);
    declaracao.SetAnoCalendario(QStringLiteral("2015"));
    // An 11-character number is a CPF and takes code 9; another length, such as a 14-digit CNPJ,
    // takes 0.
    declaracao.SetCodigoNaturezaTolerante(ni.size() == 11 ? 9 : 0);
    declaracao.GetNiEstabelecimento().SetNi(ni);
    declaracao.GetResponsavel().SetNi(cpfValido(QStringLiteral("987654321")));
    declaracao.GetResponsavel().Nome().SetTexto(QStringLiteral("MARIA RESPONSAVEL"));
}

TesteFoPrincipal::TesteFoPrincipal()
{
    // The registry stand-in must not reach the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    InstalaColecoesZelm();
    TFormMessageZelm::LimpaRespostas();
    TServicosPrincipal &servicos = ServicosPrincipal();
    servicos.CriaQuadroDeclaracao = [this](QWidget *pai) -> std::unique_ptr<IQuadroDeclaracao> {
        // The raw pointer is taken before ownership passes to the caller, so quadro() is valid
        // only while that owner keeps the frame.
        auto quadro = std::make_unique<QuadroGravador>(pai);
        m_quadro = quadro.get();
        return quadro;
    };
    servicos.ExecutaInicial = [this](TZelm &declaracao, TColecaoZelm &catalogo) {
        ++m_iniciais;
        return m_inicial ? m_inicial(declaracao, catalogo) : false;
    };
    servicos.ExecutaNovidade = [this] { ++m_novidades; };
    servicos.ExecutaCalculaResumo = [](TZelm &) { return 1; };
    servicos.GravaCopiaAutomatica = [this](QWidget *) { ++m_copias; };
}

TesteFoPrincipal::~TesteFoPrincipal()
{
    // The window goes first, since the service lambdas capture this fixture and the connections
    // are released further down.
    m_principal.reset();
    RestauraServicosPrincipal();
    TFormMessageZelm::LimpaRespostas();
    TColecao::LiberaConexoes();
    InstalaFabricaColecoes({});
}

TZelm2016 &TesteFoPrincipal::principal()
{
    if (!m_principal)
        m_principal = std::make_unique<TZelm2016>();
    return *m_principal;
}

QString TesteFoPrincipal::dados(const QString &arquivo) const
{
    return QDir(m_programa.dados()).filePath(arquivo);
}

void TesteFoPrincipal::abreDeclaracao(const QString &ni, const QString &nome)
{
    // Number and name are captured by value because the lambda stays in m_inicial after this
    // method returns.
    m_inicial = [ni, nome](TZelm &declaracao, TColecaoZelm &catalogo) {
        preencheDeclaracao(declaracao, ni, nome);
        catalogo.IncluiDeclaracao(declaracao);
        return true;
    };
    principal().AbrirDialogoInicial();
}

QString TesteFoPrincipal::criaArquivoSemCatalogo(const QString &ni, const QString &nome)
{
    QString arquivo;
    {
        TColecaoZelm catalogo;
        TZelm declaracao;
        preencheDeclaracao(declaracao, ni, nome);
        catalogo.IncluiDeclaracao(declaracao);
        arquivo = declaracao.GetArquivo();
    }
    // The collections' connections are let go before the same catalogue file is opened directly.
    TColecao::LiberaConexoes();
    Conexao catalogo;
    catalogo.conecta(dados(QStringLiteral("ZELM.FDB")), credenciaisTeste());
    Transacao transacao(catalogo);
    Comando apaga(transacao, QStringLiteral("DELETE FROM ZELMS WHERE ARQUIVO = ?"));
    apaga.defineParametro(0, arquivo);
    apaga.executa();
    transacao.confirma();
    return arquivo;
}

void TesteFoPrincipal::mudaVersao(const QString &arquivo, int versao)
{
    Conexao banco;
    banco.conecta(dados(arquivo), credenciaisTeste());
    Transacao transacao(banco);
    // There is no WHERE, so every row of the table takes the new number.
    Comando muda(transacao, QStringLiteral("UPDATE VERSAO SET VERSAO = ?"));
    muda.defineParametro(0, versao);
    muda.executa();
    transacao.confirma();
}
