// The health-plan editor opening an operator with many holders (its list of
// holders read into memory, the last one loaded), against Firebird's raw
// read of the same holders.
#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "annexes/health_plans/FrmPlanoSaude.h"
#include "store/CredenciaisPrograma.h"
#include "store/PlanoSaudeDAO.h"
#include "store/fb/ErroBanco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

using namespace DeclaracaoBench;

namespace {

PisoFirebird::Login login()
{
    const Credenciais credenciais = CredenciaisPrograma();
    return {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
}

QString arquivoDeclaracao()
{
    return QDir(PastaPrograma::dados())
        .filePath(QStringLiteral("ZELM2016") + cnpjDoTamanho(0) + Ano + QStringLiteral(".FDB"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    try {
        const int titulares = Relato::linhas(100'000) / 5;
        QTemporaryDir pasta;
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD))
            throw std::runtime_error("pasta temporária não criada");
        InstalaColecoesZelm();
        criaDeclaracao(0);

        TZelm declaracao;
        preparaDeclaracao(declaracao, 0);
        int32_t idOperadora = 0;
        {
            TkroPlanoSaudeDAO operadoras(declaracao);
            TkroPlanoSaude operadora(&declaracao);
            const QString base = QStringLiteral("123456780001");
            operadora.Operadora().SetNi(base + TNi::CalculaDigitosCnpj(base));
            operadora.Operadora().Nome().SetTexto(QStringLiteral("OPERADORA DE TESTE SA"));
            operadora.RegistroAns().SetTexto(QStringLiteral("123455"));
            idOperadora = operadoras.Inclui(operadora);
        }
        PisoFirebird::executa(
            arquivoDeclaracao(), login(),
            QByteArrayLiteral(
                "INSERT INTO TB_PS_TITULAR (TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
                "VALUES (?, '1', ?, ?)"),
            titulares, 1000, [idOperadora](int n, PisoFirebird::Linha &linha) {
                linha.inteiro(0, idOperadora);
                linha.texto(1, QByteArray::number(100'000'000 + n));
                linha.real(2, 150.25);
            });

        const PisoFirebird::Leitura piso =
            PisoFirebird::le(arquivoDeclaracao(), login(),
                             QByteArrayLiteral("SELECT * FROM CONSULT_TITULAR_POR_OPERADORA(") +
                                 QByteArray::number(idOperadora) + ")");
        if (piso.linhas != titulares)
            throw std::runtime_error("a leitura bruta não viu todos os titulares");

        TfrmPlanoSaude janela;
        QElapsedTimer relogio;
        relogio.start();
        janela.Inicializa(&declaracao);
        janela.Mostra(800);
        const double editor = relogio.elapsed() / 1000.0;
        janela.Inicializa(nullptr);
        Relato::tempo(QStringLiteral("abertura do editor de planos de saúde"),
                      QStringLiteral("uma operadora com %1 titulares aberta no editor (lista em memória e o "
                                     "último titular carregado); piso: SELECT * FROM "
                                     "CONSULT_TITULAR_POR_OPERADORA pela interface bruta")
                          .arg(titulares),
                      editor, piso.segundos, 2.0);
        declaracao.LiberaColecoes();
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_plano_saude: %s\n", erro.what());
        return 1;
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_plano_saude: %s\n", erro.what());
        return 1;
    }
    return 0;
}
