#pragma once

#include "store/Colecao.h"
#include "store/Consulta.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>

class TZelm;
class TkroRra;
class Transacao;

// Moves accumulated-income items between TkroRra and the declaration's
// database through its procedures: save, delete, the equivalence test, the
// walk over the items of one kind in key order, counts and positions, and
// the name kept for a number. It works in a read-committed, no-wait
// transaction of its own, committed before each procedure; saves and
// deletions are committed at once. Stored values that the strict setters
// would refuse load as they are, so the item still opens and its checks
// report them.
class TkroRraDAO : public TColecao
{
public:
    explicit TkroRraDAO(TZelm &declaracao);
    ~TkroRraDAO() override;

    void AbreConsulta(Consulta &) override {}

    // The name kept for a number base of that kind (1 person); empty when
    // none.
    QString NomeBeneficiario(const QString &base, uint8_t tipo);
    // Inserts (key 0, the item then gets its key) or updates; commits and
    // marks the item unchanged. A lawyer with the beneficiary's own number
    // is saved under the beneficiary's name.
    TkroRra &Grava(TkroRra &rra);
    void Exclui(const TkroRra &rra);
    // Another item of the kind with the same beneficiary, nature, process
    // and lawyer.
    bool JaExiste(const TkroRra &rra);
    int32_t TotalPorTipo(const TkroRra &rra);
    bool ExisteRra();
    // 1-based among the items of its kind in key order.
    int32_t Posicao(const TkroRra &rra);

    // Each loads the item in place and returns it; Ultimo leaves it as it
    // was when the kind has no item. The collection's own moves stay.
    using TColecao::Anterior;
    using TColecao::Primeiro;
    using TColecao::Proximo;
    using TColecao::Ultimo;
    TkroRra &Busca(TkroRra &rra);
    TkroRra &Primeiro(TkroRra &rra);
    TkroRra &Anterior(TkroRra &rra);
    TkroRra &Proximo(TkroRra &rra);
    TkroRra &Ultimo(TkroRra &rra);
    // Forgets the rows read ahead for the walk, so that the next step reads
    // them again (names kept for a number may have changed elsewhere).
    void DescartaJanela() { m_janela.fecha(); }

private:
    // Rows of the walk read at once: a step reads the database once a block.
    static constexpr int LinhasPorJanela = 200;
    // The procedure of that name on the DAO's transaction, committed first;
    // its inputs are learnt once.
    Procedimento &Prepara(const QString &nome);
    bool Executa(Procedimento &procedimento);
    // Loads the item from the outputs of a search procedure.
    TkroRra &LeItem(const Procedimento &procedimento, TkroRra &rra);
    int32_t ContaTotal(const QString &coluna);
    // Anterior and Proximo: the neighbour of the item in the block read
    // last when the item is its current row, else from a new block of the
    // kind's rows beyond the item's key.
    TkroRra &Passo(TkroRra &rra, bool adiante);
    bool NaJanela(const TkroRra &rra) const;
    TkroRra &CarregaJanela(TkroRra &rra);
    void AbreJanela(const TkroRra &rra, bool adiante);

    std::unique_ptr<Transacao> m_transacao;
    QHash<QString, std::shared_ptr<Procedimento>> m_procedimentos;
    // The block of the kind's rows in key order that the walk is in.
    Consulta m_janela{Consulta::Direcao::Bidirecional};
    QString m_tipoJanela;
};
