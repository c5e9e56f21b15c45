#pragma once

#include "domain/verificacao/VerificaAnexos.h"

#include <QHash>
#include <QSet>

class TColecao;

// The lookup tables of the payments-abroad sheet that every check asks
// about, copied into memory once per process (they never change while the
// program runs) from the declaration attached, else from the template: one
// transaction reads the four tables, then goes.
class TCachesRemessa
{
public:
    // Read on the first call; the collection's failure policy holds.
    static const TCachesRemessa &Obtem(TColecao &colecao);
    // How many times the tables were read, for the tests.
    static int Leituras();

    QSet<int32_t> paises;
    QHash<QString, TLinhaCodigoRemessa> codigos;
    QHash<int32_t, TLinhaFormaTributacao> formas;
    QSet<int32_t> tiposRendimento;

private:
    void Le(TColecao &colecao);
};
