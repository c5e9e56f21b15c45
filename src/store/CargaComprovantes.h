#pragma once

#include "domain/valores/Dinheiro.h"
#include "store/Colecao.h"

#include <QString>

#include <vector>

class TComprovante;
class TComprovantePF;
class TComprovantePJ;
class TContribuinte;
class TZelm;

// The income statements of a whole run, read set by set: the beneficiaries
// with items or accumulated income in number order, in windows of a few
// hundred of one kind, and for each window its items (with their companion
// rows), stored parts, compensable amounts, health plans and
// accumulated-income lines, one query per kind of row in the
// beneficiaries' order, each walked in step with them. A statement comes
// out as TColecaoComprovante::CarregaComprovante builds it one query at a
// time; what is held is one window's list and one row per query, whatever
// the size of the declaration.
class TCargaComprovantes : public TColecao
{
public:
    static constexpr int BeneficiariosPorJanela = 500;

    // `transacao` is the declaration's TransacaoColecoes.
    TCargaComprovantes(TZelm &declaracao, Transacao &transacao, int porJanela = BeneficiariosPorJanela);
    ~TCargaComprovantes() override;

    void AbreConsulta(Consulta &consulta) override;

    // The beneficiary after the one it gave last (the first at the start):
    // number and name as the beneficiary collection loads them; false after
    // the last.
    bool ProximoBeneficiario(TContribuinte &beneficiario);
    // The statement of its beneficiary. One beyond the last loaded, in the
    // current window, comes from the window's queries; any other (a single
    // statement, or one asked again) opens a window from it.
    void CarregaComprovante(TComprovante &comprovante);

private:
    struct TLinhaBeneficiario
    {
        QString tipo;
        QString numero;
        QString nome;
    };

    bool LeJanelaBeneficiarios();
    void DefineFaixa(const QString &tipo, const QString &inicio, const QString &fim);
    // Opens a query of the current range on first use, its parameters the
    // kind (when `comTipo`) and the range.
    void Abre(Consulta &consulta, bool comTipo);
    // Adds the items; answers their 13th-salary tax.
    Dinheiro MontaComprovante(TComprovante &comprovante, const QString &numero);
    void CarregaPessoaFisica(TComprovantePF &comprovante, const QString &numero, Dinheiro decimoTerceiro);
    void CarregaPlanosSaude(TComprovantePF &comprovante, const QString &numero);
    void CarregaPessoaJuridica(TComprovantePJ &comprovante, const QString &numero);

    TZelm &m_declaracao;
    int m_porJanela;

    // The walk: the current window's beneficiaries and the position in it.
    Consulta m_beneficiarios{Consulta::Direcao::Unidirecional};
    std::vector<TLinhaBeneficiario> m_lista;
    size_t m_posicao = 0;
    bool m_fim = false;

    // The range the row queries read: a kind and the first and last
    // numbers; the last number whose rows were taken.
    QString m_tipo;
    QString m_inicio;
    QString m_fimFaixa;
    QString m_ultimo;
    Consulta m_itens{Consulta::Direcao::Unidirecional};
    Consulta m_armazenadosPF{Consulta::Direcao::Unidirecional};
    Consulta m_compensaveis{Consulta::Direcao::Unidirecional};
    Consulta m_planos{Consulta::Direcao::Unidirecional};
    Consulta m_rra{Consulta::Direcao::Unidirecional};
    Consulta m_naturezasPJ{Consulta::Direcao::Unidirecional};
    Consulta m_textosPJ{Consulta::Direcao::Unidirecional};
};
