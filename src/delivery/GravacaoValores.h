#pragma once

#include "domain/valores/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>

// What one writing of a delivery file leaves for its envelope: the values
// kept from the header and declarant records, and the counts and totals
// gathered while the records were written. Zeroed at the start of every run.
struct TValoresEnvelope
{
    // "N" original, "S" rectifying (the header's own field).
    QString tipoDeclaracao;
    // Twelve characters for "S" (ten of the run plus check digits); empty for "N".
    QString numeroRecibo;
    // The first ten characters of the replaced declaration's receipt, as the
    // run was given them (the reserved area pads them to ten).
    QString numeroReciboBase;
    QString anoCalendario;
    QString anoReferencia;
    // The declarant's name as stored (not normalised) and its NI base
    // (nine digits for a CPF, twelve for a CNPJ, without check digits).
    QString nomeDeclarante;
    QString niDeclaranteBase;
    // The responsible CPF base: RESP_PF of a person declarant, RESP_NO_CNPJ
    // of a company, as stored.
    QString cpfResponsavelBase;
    // The declaration nature code as stored.
    QString natureza;
    // IN_ENCERRA as stored: "1" special situation, "0" normal.
    QString situacaoEspecial;
    // Invalid or the zero date (30/12/1899) when there is no event.
    QDate dataEvento;
    int32_t tipoEvento = 0;
    // IN_ADM_FC, IN_COPA and IN_OLIMPIADA of the declaration.
    bool administraFundos = false;
    bool copa = false;
    bool olimpiada = false;
    // The CNPJ roots (eight characters) of the first fifteen funds or clubs
    // and the CNPJ bases (twelve) of the first five health-plan operators,
    // each in ascending order of the stored number.
    QStringList raizesFundos;
    QStringList operadorasPlanoSaude;
    bool copiaTxt = false;

    // Beneficiary records written.
    int64_t quantidadePF = 0;
    int64_t quantidadePJ = 0;
    // Sums of the RTIRF, ESIR, RRA and abroad tax amounts written, exact.
    Dinheiro impostoRetido;
    Dinheiro impostoJudicial;
    Dinheiro impostoRra;
    Dinheiro impostoExterior;

    Dinheiro ImpostoTotal() const { return impostoRetido + impostoExterior + impostoJudicial + impostoRra; }
    int64_t QuantidadeBeneficiarios() const { return quantidadePF + quantidadePJ; }
};

// Whole centavos of an amount, a half rounded away from zero; integers only.
int64_t CentavosArredondados(Dinheiro valor);
// The decimal digits of `valor` (a minus first when negative) appended to
// `texto`, as QString::number writes them, with no string of their own.
void AcrescentaInteiro(QString &texto, int64_t valor);
