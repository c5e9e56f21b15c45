#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "layouts/ArquivoDados.h"
#include "layouts/Registro.h"

// The revenue code of an IDREC: known for the file's year, and permitted in
// the block it opens. The declaration's own item checks do the work.

namespace {
TArquivoDados &Estado()
{
    return TArquivoDados::ObtemInstancia();
}

// The item of the current source with the code of the line and the file's
// year, the way the item checks look it up.
TZelmItem &ItemComCodigo(const QString &codigo, const QString &anexo)
{
    TArquivoDados &e = Estado();
    TZelmItem &item = e.ItemDaFonte();
    TCodigoRetencao &c = item.CodigoRetencao();
    c.SetCodigo(codigo);
    c.SetAno(e.AnoCalendario);
    if (!anexo.isEmpty())
        c.SetAnexo(anexo);
    e.Declaracao().SetAnoCalendarioTolerante(e.AnoCalendario);
    return item;
}
} // namespace

bool TRegistro::ER_CodigoReceitaExisteAno()
{
    if (m_tipo != TTipoRegistro::IDREC)
        return true;
    CodigoErro = ItemComCodigo(Campo(1), QString()).ValidaAnoCodigo();
    if (CodigoErro == 0)
        return true;
    MarcaCampoLog(Campo(1), QStringLiteral(" Campo: 2"));
    Argumentos = Campo(1);
    return false;
}

bool TRegistro::ER_CodigoReceita()
{
    if (m_tipo != TTipoRegistro::IDREC)
        return true;
    TArquivoDados &e = Estado();
    bool passa = true;
    auto verifica = [&](const char *anexo, const char *tipoFonte, const char *bloco) {
        TZelmItem &item = ItemComCodigo(Campo(1), QString::fromLatin1(anexo));
        item.SetTipoFonte(QString::fromLatin1(tipoFonte));
        CodigoErro = item.ValidaCodigoRetencao();
        Argumentos = QString::fromUtf8(bloco);
        passa = CodigoErro == 0;
    };
    switch (e.BlocoAtual) {
    case 0:
        e.ItemDaFonte().SetItemProcesso(0);
        verifica("0", "0", "beneficiários do declarante");
        break;
    case 1:
        e.ItemDaFonte().SetItemProcesso(1);
        e.Declaracao().SetTipoAnexo(TAnexoFC::TipoProcesso);
        verifica("2", "1", "justiça do trabalho/federal/estadual e do Distrito Federal");
        break;
    case 2:
        e.ItemDaFonte().SetItemProcesso(0);
        e.Declaracao().SetTipoAnexo(TAnexoFC::TipoFundo);
        verifica("1", "1", "fundo ou clube de investimentos");
        break;
    case 5:
        passa = Campo(1) == QLatin1String("1889");
        Argumentos = QStringLiteral("rendimentos recebidos acumuladamente");
        break;
    default:
        break;
    }
    if (!passa)
        MarcaCampoLog(Campo(1), QStringLiteral(" Campo: 2"));
    return passa;
}
