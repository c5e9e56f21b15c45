// The payments-abroad editor showing a beneficiary with many payments in
// its grid (read through the payments' controller, shown and painted),
// against Firebird's raw read of the same payments.
#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "annexes/payments_abroad/FrValoresRemessa.h"
#include "annexes/payments_abroad/FrmRemessa.h"
#include "domain/anexos/Remessa.h"
#include "store/CredenciaisPrograma.h"
#include "store/RemessaDAO.h"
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
        const int pagamentos = Relato::linhas(10'000);
        QTemporaryDir pasta;
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD))
            throw std::runtime_error("pasta temporária não criada");
        InstalaColecoesZelm();
        criaDeclaracao(0);

        TZelm declaracao;
        preparaDeclaracao(declaracao, 0);
        int32_t idRemessa = 0;
        {
            TkroRemessaDAO remessas(declaracao);
            TkroRemessa remessa;
            remessa.SetInTipoBeneficiario(QStringLiteral("1"));
            remessa.SetCdPais(QStringLiteral("249"));
            remessa.SetNif(QStringLiteral("NIF1"));
            remessa.SetInBenefDispensaNif(QStringLiteral("N"));
            remessa.SetInPaisDispensaNif(QStringLiteral("N"));
            remessa.SetNome(QStringLiteral("JOHN SMITH"));
            idRemessa = remessas.Inclui(remessa).value_or(0);
        }
        if (idRemessa == 0)
            throw std::runtime_error("beneficiário não gravado");
        PisoFirebird::executa(
            arquivoDeclaracao(), login(),
            QByteArrayLiteral(
                "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, "
                "TVRE_VL_IRRF) VALUES (0, ?, DATEADD(CAST(? AS INTEGER) DAY TO DATE '2015-01-01'), "
                "'0473', 110, 10, ?, ?)"),
            pagamentos, 1000, [idRemessa](int n, PisoFirebird::Linha &linha) {
                linha.inteiro(0, idRemessa);
                linha.inteiro(1, n % 365);
                linha.real(2, 1500.75 + n);
                linha.real(3, 150.25);
            });

        const PisoFirebird::Leitura piso = PisoFirebird::le(
            arquivoDeclaracao(), login(),
            QByteArrayLiteral("SELECT * FROM CONSULT_VL_POR_REMESSA(") + QByteArray::number(idRemessa) + ")");
        if (piso.linhas != pagamentos)
            throw std::runtime_error("a leitura bruta não viu todos os pagamentos");

        TfrmRemessa janela(nullptr);
        janela.resize(1280, 700);
        janela.show();
        janela.Inicializa(&declaracao);
        QApplication::processEvents();
        QElapsedTimer relogio;
        relogio.start();
        janela.Posicionar(QString::number(idRemessa), QStringLiteral("8"), QStringLiteral("-1"));
        janela.repaint();
        const double grade = relogio.elapsed() / 1000.0;
        const auto *valores = janela.findChild<TfrValoresRemessa *>();
        if (valores == nullptr || valores->Quantidade() != pagamentos)
            throw std::runtime_error("a grade não mostrou todos os pagamentos");
        janela.Inicializa(nullptr);
        Relato::tempo(QStringLiteral("pagamentos ao exterior na grade"),
                      QStringLiteral("um beneficiário com %1 pagamentos mostrado no editor (lidos pelo "
                                     "controlador, postos na grade e pintados); piso: SELECT * FROM "
                                     "CONSULT_VL_POR_REMESSA pela interface bruta")
                          .arg(pagamentos),
                      grade, piso.segundos, 3.0);
        declaracao.LiberaColecoes();
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_grade_remessa: %s\n", erro.what());
        return 1;
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_grade_remessa: %s\n", erro.what());
        return 1;
    }
    return 0;
}
