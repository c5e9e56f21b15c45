#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

// The record types of the declaration file, in file order. The identifier
// in the file is the enumerator's name, except for the header's "ZELM".
enum class TTipoRegistro : uint8_t {
    RZELM,
    RESPO,
    DECPF,
    DECPJ,
    IDREC,
    BPFDEC,
    BPJDEC,
    FCI,
    BPFFCI,
    BPJFCI,
    PROC,
    BPFPROC,
    BPJPROC,
    RRA,
    BPFRRA,
    RTRT,
    RTPO,
    RTPP,
    RTDP,
    RTPA,
    RTIRF,
    CJAA,
    CJAC,
    ESRT,
    ESPO,
    ESPP,
    ESDP,
    ESPA,
    ESIR,
    ESDJ,
    RIP65,
    RIBMR,
    RIDAC,
    RIIRP,
    RIAP,
    RIVC,
    RICAP,
    RIMOG,
    DAJUD,
    QTMESES,
    RIL96,
    RIPTS,
    RIO,
    PSE,
    OPSE,
    TPSE,
    DTPSE,
    RPDE,
    BRPDE,
    VRPDE,
    INF,
    FIMZELM
};

constexpr int QuantidadeTiposRegistro = 52;

// The import writer slot of a record type (0 to 20).
using TTipoPersistencia = uint8_t;

constexpr char DelimitadorCampo = '|';

// An identifier that names no record type.
class EConversaoRegistro : public std::runtime_error
{
public:
    EConversaoRegistro() : std::runtime_error("erro ao converter, registro desconhecido") {}
};

constexpr int Ordinal(TTipoRegistro tipo)
{
    return static_cast<int>(tipo);
}

// "ZELM" for the header, the enumerator's name for every other type.
QString NomeTipoRegistro(TTipoRegistro tipo);
// "ZELM" and "Zelm" are the header; any other identifier is looked up among
// the enumerator names without regard to case. Unknown: EConversaoRegistro.
TTipoRegistro TipoRegistroDeNome(const QString &identificador);
// As TipoRegistroDeNome, but the ordinal or -1; the name "RZELM" is unknown.
int BuscaTipoRegistro(const QString &identificador);
TTipoPersistencia TipoPersistencia(TTipoRegistro tipo);
