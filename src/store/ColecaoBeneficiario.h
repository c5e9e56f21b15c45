#pragma once

#include "domain/valores/Contribuinte.h"
#include "store/Colecao.h"

#include <QString>

#include <cstdint>

// The beneficiaries of one declaration (table BENEFICIARIOS), one at a time,
// in a sequential listing by NI or by name, or through windows of 100 rows
// around the current one; and a second navigation over the beneficiaries
// that have income statements (items or accumulated-income items). It never
// writes: the item save keeps the beneficiaries.
//
// Beneficiaries are loaded through their TContribuinte part, so any bound
// beneficiary of the domain is accepted.
class TColecaoBeneficiario : public TColecaoDe<TContribuinte>
{
public:
    enum Ordem : uint8_t { PorNi = 0, PorNome = 1 };

    // `transacao` is the declaration's TransacaoColecoes (owned by the
    // declaration); `arquivo` the declaration's database file name.
    TColecaoBeneficiario(Transacao &transacao, const QString &arquivo);
    ~TColecaoBeneficiario() override;

    // Used at the next SetModoSequencial(true).
    void SetOrdem(uint8_t ordem) { m_ordem = ordem; }
    // Sequential: one listing in the chosen order, walked forward. Off: the
    // windows and the lookup; a user sets one of the two before navigating.
    void SetModoSequencial(bool ligado);
    bool ModoSequencial() const { return m_sequencial; }
    // The lookup asks for 100 rows in interactive mode, for one otherwise.
    void SetModoInterativo(bool ligado) override;

    void AbreConsulta(Consulta &consulta) override;
    void Primeiro() override;
    void Anterior() override;
    void Proximo() override;
    void Ultimo() override;

    void CarregaObjeto(TContribuinte &beneficiario, Consulta &consulta) override;
    void CarregaObjetoCompleto(TContribuinte &beneficiario, Consulta &consulta) override;
    void CarregaPrimeiro(TContribuinte &beneficiario) override;
    void CarregaAnterior(TContribuinte &beneficiario) override;
    void CarregaProximo(TContribuinte &beneficiario) override;
    void CarregaUltimo(TContribuinte &beneficiario) override;
    void CarregaAtual(TContribuinte &beneficiario) override;

    void LimpaNome(TContribuinte &beneficiario);
    // The lookup by kind and NI (without check digits); true when found.
    bool LocalizaBeneficiario(const TContribuinte &beneficiario);
    // Loads the beneficiary found by the lookup; an unknown one loses its name.
    bool CarregaBeneficiario(TContribuinte &beneficiario);
    // Positions the current list on the beneficiary and loads it; an
    // unknown one keeps the typed name and number.
    bool PosicionaBeneficiario(TContribuinte &beneficiario);
    // The cached count, without counting again.
    int32_t QuantidadeAtual() const { return m_quantidade; }

    // Navigation over the beneficiaries with income statements, through
    // windows of 100 rows like the lists above.
    void PrimeiroRra(TContribuinte &beneficiario);
    void AnteriorRra(TContribuinte &beneficiario);
    void ProximoRra(TContribuinte &beneficiario);
    void UltimoRra(TContribuinte &beneficiario);
    // Starts the statement list at the current beneficiary itself.
    void PosicionaRra(TContribuinte &beneficiario);

    // The first (ascending) or last NI, kind first, of all items and
    // accumulated-income items; empty when there is none.
    QString NiExtremo(bool ascendente);
    // The current beneficiary has an item or an accumulated-income item.
    bool TemLancamentos();

    const TContribuinte &Atual() const { return m_atual; }

private:
    QString TipoAtual() const;
    QString BaseAtual() const;
    static void DefineChaves(Consulta &consulta, const QString &tipo, const QString &base);
    void ReposicionaAtual();
    // Opens a list with keys and, when it has rows, makes it current at its
    // first or last row.
    bool AbreJanela(Consulta &janela, const QString &tipo, const QString &base, bool noFim);
    bool TemLinha(const Consulta &consulta) const;
    Consulta &Carregada() { return m_sequencial ? m_listagem : *m_consultaAtual; }

    TContribuinte m_atual;
    uint8_t m_ordem = PorNi;
    bool m_sequencial = true;
    // Read whole, so the listing can also be walked to its last row.
    Consulta m_listagem;
    Consulta m_janelaPrimeira;
    Consulta m_janelaAnterior;
    Consulta m_janelaProxima;
    Consulta m_janelaUltima;
    Consulta m_rraPrimeira;
    Consulta m_rraFim;
    Consulta m_rraAnterior;
    Consulta m_rraProxima;
};
