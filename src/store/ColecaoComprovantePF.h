#pragma once

#include "store/Colecao.h"

#include <QStringList>

#include <cstdint>

class TComprovantePF;
class TZelm;

// What the user may change on an individual's income statement (table
// COMPROV_PF: nature of income, complementary information, and a copy of
// the section 3 and 4 lines), and what the statement reads from the other
// sheets: the beneficiary's health-plan payments, accumulated income
// received and tax withheld on the 13th salary.
//
// Interactive mode commits every save at once. Batch mode (the statement
// import) empties the batch table IMPCOMPS, has the procedure refuse a
// second statement of the same person in the batch, and commits only after
// the save that brings the count above LimiteLote.
class TColecaoComprovantePF : public TColecao
{
public:
    static constexpr int32_t LimiteLote = 50000;
    // SalvaComprovantePF when nothing could be written; otherwise RESULTADO
    // of INCLUI_ATU_COMPROV_PF (1 added, 2 replaced, 3 refused in a batch).
    static constexpr uint8_t NadaGravado = 0;

    // `transacao` is the declaration's TransacaoColecoes.
    TColecaoComprovantePF(TZelm &declaracao, Transacao &transacao);
    ~TColecaoComprovantePF() override;

    void AbreConsulta(Consulta &consulta) override;
    void SetModoInterativo(bool ligado) override;
    bool ControlaDuplicatas() const { return m_controlaDuplicatas; }

    // The stored row of the statement's beneficiary; true when there is one.
    bool AbreComprovante(const TComprovantePF &comprovante);
    // The stored row, when there is one, then what the other sheets give;
    // true when a row was stored.
    bool CarregaComprovantePF(TComprovantePF &comprovante);
    // Nature of income and complementary information of the stored row.
    static void CarregaObjeto(TComprovantePF &comprovante, const Consulta &linha);
    // A statement without a stored row keeps what its items gave and starts
    // with no complementary information.
    static void LimpaArmazenados(TComprovantePF &comprovante);
    uint8_t SalvaComprovantePF(TComprovantePF &comprovante);

    // The rows of what the other sheets give, each loader appending one:
    // an operator (its number, name and the holder's amount from column
    // `primeira` on), a dependant (number, name, amount, and the name of
    // the beneficiary of that number for a dependant without one), an
    // accumulated-income line (columns by name, summed over the months).
    static void AdicionaOperadora(QStringList &planos, const Consulta &linha, int primeira);
    static void AdicionaDependente(QStringList &planos, const Consulta &linha, int primeira);
    static void AdicionaRra(TComprovantePF &comprovante, const Consulta &linha);
    // The SELECT list of the accumulated-income lines of a beneficiary, from
    // rra_item ri.
    static QString ColunasRra();

private:
    void CarregaPlanosSaude(TComprovantePF &comprovante);
    void CarregaRra(TComprovantePF &comprovante);
    void CarregaImpostoDecimoTerceiro(TComprovantePF &comprovante);

    TZelm &m_declaracao;
    bool m_controlaDuplicatas = false;
    int32_t m_contadorGravacoes = 0;
    Consulta m_operadoras{Consulta::Direcao::Unidirecional};
    Consulta m_dependentes{Consulta::Direcao::Unidirecional};
    Consulta m_rra{Consulta::Direcao::Unidirecional};
    Consulta m_impostoDecimoTerceiro{Consulta::Direcao::Unidirecional};
};
