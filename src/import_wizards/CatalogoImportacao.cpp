/*
 * Probes whether the catalogue's declarants can be queried, reporting only success or failure and
 * keeping no rows.
 */
#include "import_wizards/CatalogoImportacao.h"

#include "store/Colecao.h"
#include "store/Consulta.h"
#include "store/fb/Transacao.h"

namespace CatalogoImportacao {
bool Disponivel()
{
    Conexao *catalogo = TColecao::ObtemBancoCatalogo();
    if (catalogo == nullptr)
        return false;
    // Declared before the query that points to it, so destruction runs in reverse: query first,
    // then transaction.
    Transacao transacao(*catalogo, Transacao::Tipo::LeituraConfirmada);
    Consulta consulta;
    consulta.defineTransacao(&transacao);
    consulta.defineSql(QStringLiteral("select ZELM_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA from ZELMS "
                                      "where AN_RETENCA  >= '2004' order by IN_PF_PJ, NR_PF_PJ"));
    return TColecao::TentaAbrirDataSet(consulta);
}
} // namespace CatalogoImportacao
