/*
 * Builds and shows the warning that no declaration was found, worded by the filter used in the
 * search; the text is separate from the display, so it can be had without showing anything.
 */
#include "domain/mensagens/AvisoDeclaracao.h"

#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"

namespace {
constexpr uint16_t MensagemDeclaracaoNaoEncontrada = 184;
} // namespace

QString TextoDeclaracaoNaoEncontrada(TFiltroDeclaracao filtro)
{
    QString complemento;
    switch (filtro) {
    case TFiltroDeclaracao::Ni:
        complemento = QStringLiteral("CPF/CNPJ.");
        break;
    case TFiltroDeclaracao::Nome:
        complemento = QStringLiteral("nome/nome empresarial.");
        break;
    case TFiltroDeclaracao::AnoCalendario:
        complemento = QStringLiteral("ano-calendário.");
        break;
    }
    // Every "%s" in the message is replaced by the ending chosen above.
    return TErro::TextoMensagem(MensagemDeclaracaoNaoEncontrada).replace(QStringLiteral("%s"), complemento);
}

void AvisaDeclaracaoNaoEncontrada(TFiltroDeclaracao filtro)
{
    MostraMensagem(TextoDeclaracaoNaoEncontrada(filtro), TErro::Aviso, TErro::BotoesOk, 0);
}
