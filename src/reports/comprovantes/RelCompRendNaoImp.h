#pragma once

#include "shell/impressao/ProtocoloRelatorio.h"

#include <QString>
#include <QStringList>

// "DADOS/ErroImp/ImprComp.err": the beneficiaries of the last statement
// run whose statements had nothing to print, one "number;name" a line.
QString ArquivoComprovantesNaoImpressos();

// "FoRelComprRendNaoImp": that list on A4 landscape, under the declarant's
// number.
class TFoRelComprRendNaoImp : public TFormRelatorio
{
public:
    TFoRelComprRendNaoImp(const QString &niDeclarante, const QString &arquivo);

private:
    QStringList m_linhas;
};

// Prints or previews the list the last run wrote; `linhas` is how many it
// wrote.
void ImprimeComprovantesNaoImpressos(const QString &niDeclarante, bool visualizar, int linhas);
