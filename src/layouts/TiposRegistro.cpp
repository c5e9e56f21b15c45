/*
 * Converts between record types, the identifiers of the declaration file and the import writer
 * slots, using tables indexed by the type's ordinal. Name searches first test for the header,
 * whose identifier isn't its enumerator name, and then use a hash built once from the name table.
 * One search throws on an unknown name, the other returns -1.
 */
#include "layouts/TiposRegistro.h"

#include <QHash>

namespace {
// The order follows TTipoRegistro, as the ordinal is the index here and in Persistencia; a type
// inserted in the enum needs its entry at the same place in both.
constexpr const char *Nomes[QuantidadeTiposRegistro] = {
    "RZELM",  "RESPO", "DECPF",   "DECPJ",   "IDREC", "BPFDEC", "BPJDEC", "FCI",  "BPFFCI",
    "BPJFCI", "PROC",  "BPFPROC", "BPJPROC", "RRA",   "BPFRRA", "RTRT",   "RTPO", "RTPP",
    "RTDP",   "RTPA",  "RTIRF",   "CJAA",    "CJAC",  "ESRT",   "ESPO",   "ESPP", "ESDP",
    "ESPA",   "ESIR",  "ESDJ",    "RIP65",   "RIBMR", "RIDAC",  "RIIRP",  "RIAP", "RIVC",
    "RICAP",  "RIMOG", "DAJUD",   "QTMESES", "RIL96", "RIPTS",  "RIO",    "PSE",  "OPSE",
    "TPSE",   "DTPSE", "RPDE",    "BRPDE",   "VRPDE", "INF",    "FIMZELM"};

// DAJUD and QTMESES stay 0: they reach the import only under the RRA item
// writer, which takes them.
constexpr TTipoPersistencia Persistencia[QuantidadeTiposRegistro] = {
    0,  0,  0,  0,  10, 18, 18, 3,  18, 18, 6,  18, 18, 9, 9,  18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18,
    18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 0,  0, 18, 18, 18, 11, 12, 13, 14, 15, 16, 17, 19, 20};

const QHash<QString, int> &IndicePorNome()
{
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        for (int i = 0; i < QuantidadeTiposRegistro; ++i)
            h.insert(QString::fromLatin1(Nomes[i]), i);
        return h;
    }();
    return indice;
}

// Just these two spellings count: "zelm" fails here, becomes "ZELM" in the search and isn't among
// the names.
bool EhCabecalho(const QString &identificador)
{
    return identificador == QLatin1String("ZELM") || identificador == QLatin1String("Zelm");
}
} // namespace

QString NomeTipoRegistro(TTipoRegistro tipo)
{
    return tipo == TTipoRegistro::RZELM ? QStringLiteral("ZELM") : QString::fromLatin1(Nomes[Ordinal(tipo)]);
}

TTipoRegistro TipoRegistroDeNome(const QString &identificador)
{
    if (EhCabecalho(identificador))
        return TTipoRegistro::RZELM;
    const int i = IndicePorNome().value(identificador.toUpper(), -1);
    if (i < 0)
        throw EConversaoRegistro();
    return static_cast<TTipoRegistro>(i);
}

int BuscaTipoRegistro(const QString &identificador)
{
    if (EhCabecalho(identificador))
        return Ordinal(TTipoRegistro::RZELM);
    const int i = IndicePorNome().value(identificador.toUpper(), -1);
    return i == Ordinal(TTipoRegistro::RZELM) ? -1 : i;
}

TTipoPersistencia TipoPersistencia(TTipoRegistro tipo)
{
    return Persistencia[Ordinal(tipo)];
}
