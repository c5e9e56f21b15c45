/*
 * Reads the RRA items of one kind, declarant or courts, and checks them one by one. Each item's
 * findings go to the verification list under a title written once, at the first item that has any,
 * and a subtitle of its own. The two SemPendencias flags are only lowered here, so they must be
 * raised before the run.
 */
#include "domain/declaracao/Zelm.h"

#include "domain/anexos/Rra.h"
#include "domain/mensagens/Erros.h"
#include "domain/verificacao/QuadroVerifica.h"
#include "domain/verificacao/VerificaAnexos.h"

void TZelm::VerificaRra(TErros &lista, IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                        IVerificaAnexos &anexos, const QString &tipo)
{
    const bool declarante = tipo == QLatin1String("RraDec");
    const std::unique_ptr<ILeituraAnexo<TLinhaRra>> itens =
        anexos.Rra().ItensPorTipo(declarante ? QStringLiteral("1") : QStringLiteral("2"));
    lista.Limpa();
    bool tituloEscrito = false;
    TLinhaRra linha;
    TkroRra rra(this, declarante ? TkroRra::TipoDeclarante : TkroRra::TipoJustica);
    // The interruption is tested before the next item is read, so a stopped run ends between two
    // items.
    while (!quadro.Interrompida() && itens->Proxima(linha)) {
        rra.CarregaLinha(linha);
        rra.ValidaIdentificacao(lista);
        rra.ValidaValores(lista);
        if (lista.Count() > 0) {
            if (!tituloEscrito)
                quadro.AdicionaTituloRra(declarante ? QStringLiteral("Declarante")
                                                    : QStringLiteral("Justiça"));
            tituloEscrito = true;
            quadro.AdicionaSubtituloRra(rra.Beneficiario().GetNiFormatado() + QStringLiteral(" - ") +
                                        linha.nomeBeneficiario);
            if (declarante)
                m_rraDeclaranteSemPendencias = false;
            else
                m_rraJusticaSemPendencias = false;
        }
        quadro.SetVerificados(++contador);
        quadro.TransfereErros(lista);
        // Emptied for each item, as Count() above must see that item's findings alone.
        lista.Limpa();
        quadro.ProcessaMensagens();
    }
}
