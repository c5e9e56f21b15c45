#pragma once

#include "domain/declaracao/CodigoRetencao.h"
#include "domain/declaracao/ColecoesDeclaracao.h"
#include "store/Colecao.h"

#include <QString>

#include <cstdint>

class TZelm;
class TZelmAnexo;

// The revenue codes of the catalogue (table CODRET) for one source: the
// declaration itself, or one of its fund or process sources. A code is
// looked up for its year and sheet (Anexo), falling back to the same code in
// another sheet of the year, then in any year; the last answer is kept, so
// that asking again for the same code, year and sheet reads nothing.
class TColecaoCodigoRetencao : public TColecao, public IBuscaCodigoRetencao
{
public:
    // Which query found the last code.
    enum EncontradoPor : uint8_t {
        NaoEncontrado = 0,
        PelaListaDoAno = 1,
        PeloAnoECodigo = 2,
        PeloCodigo = 3
    };

    explicit TColecaoCodigoRetencao(TZelmAnexo &fonte);

    void AbreConsulta(Consulta &consulta) override;
    // Fills the record whose Ano, Anexo and code the caller has set; false,
    // leaving it as it was, when the code is in no year.
    bool BuscaCodigo(TCodigoRetencao &codigo) override;
    // Positions one of the three queries on the code.
    bool LocalizaCodigo(const TCodigoRetencao &codigo);
    // Copies the current row into the record (and into the last code).
    void CarregaCodigo(TCodigoRetencao &codigo, Consulta &consulta);
    EncontradoPor GetEncontradoPor() const { return m_encontradoPor; }

    // The code lists of the editors' choosers, opened on the caller's query
    // (closed, given its SQL and parameters, opened directly: a failure
    // reaches the caller). `tipo` 1 is the judicial-process sheet, whose
    // codes are those of sheet "2"; `anexo` is the sheet otherwise.
    static void AbreCodigosPorNatureza(const TZelm &declaracao, Consulta &consulta, int16_t tipo,
                                       const QString &anexo);
    // Only the codes for both kinds of beneficiary or for `pfPj` ("F", "J").
    static void AbreCodigosPorNaturezaETipo(const TZelm &declaracao, Consulta &consulta, const QString &pfPj,
                                            int16_t tipo, const QString &anexo);
    // Only the codes from `menorCodigo` to `maiorCodigo`.
    static void AbreCodigosPorFaixa(const TZelm &declaracao, Consulta &consulta, const QString &maiorCodigo,
                                    const QString &menorCodigo, int16_t tipo, const QString &anexo);
    // Code, kind of beneficiary and description of every code of the year
    // allowed for the declaration's nature.
    static void AbreCodigosDistintos(const TZelm &declaracao, Consulta &consulta);

private:
    // The last code loaded has the year, sheet and code asked for.
    bool MesmoPedido(const TCodigoRetencao &codigo) const;
    void FechaConsultas();

    // A fund or process source lists only the codes of its own sheet.
    bool m_listaPorAnexo = false;
    uint8_t m_natureza = 0;
    EncontradoPor m_encontradoPor = NaoEncontrado;
    bool m_temUltimoCodigo = false;
    TCodigoRetencao m_ultimoCodigo;
    Consulta m_consultaAnoCodigo{Consulta::Direcao::Unidirecional};
    Consulta m_consultaCodigo{Consulta::Direcao::Unidirecional};
};
