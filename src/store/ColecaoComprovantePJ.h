#pragma once

#include "store/Colecao.h"

class TComprovantePJ;
class TZelm;

// What the user may change on a company's income statement: the nature of
// income of a month and code when it is not the code's own text (table
// COMPROV_PJ), and the two complementary texts (table COMPROV_PJ_COMPL).
class TColecaoComprovantePJ : public TColecao
{
public:
    // `transacao` is the declaration's TransacaoColecoes.
    TColecaoComprovantePJ(TZelm &declaracao, Transacao &transacao);
    ~TColecaoComprovantePJ() override;

    void AbreConsulta(Consulta &consulta) override;

    // The stored month rows and texts; true when either has a row.
    bool AbreComprovantePJ(const TComprovantePJ &comprovante);
    bool CarregaComprovantePJ(TComprovantePJ &comprovante);
    // Each stored nature into the line of its month and code, then the
    // texts.
    void CarregaObjeto(TComprovantePJ &comprovante);
    // The current row's nature (COD_RETENCAO, MES, NAT_RENDIMENTO) into its
    // line; and the texts of the current row (INFO_COMPL, INFO_COMPL_IN4),
    // both empty when there is none.
    static void AplicaNatureza(TComprovantePJ &comprovante, const Consulta &linha);
    static void AplicaTextos(TComprovantePJ &comprovante, const Consulta &linha);
    // The stored row of a line among the rows read last.
    bool LocalizaLinha(const TComprovantePJ &comprovante, int indice);
    // Each changed line, then the texts. A line back on its code's own text
    // loses its row; a line that never had its own is not written. A failed
    // run ends the save; what was committed before stays.
    void SalvaComprovantePJ(TComprovantePJ &comprovante);

private:
    TZelm &m_declaracao;
    Procedimento m_procedimentoTextos;
    Consulta m_textos;
};
