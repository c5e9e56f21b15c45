#pragma once

#include <cstdint>
#include <memory>

class TColecaoCompensavel;
class TColecaoComprovantePF;
class TColecaoComprovantePJ;
class TComprovante;
class Transacao;
class TZelm;

// Loads and saves a whole income statement in one call: rebuilt from the
// declaration's items, completed with what is stored for it.
class TColecaoComprovante
{
public:
    // Result of SalvaComprovante when no individual's row was written.
    static constexpr uint8_t SemLinhaPessoaFisica = 2;

    // `transacao` is the declaration's TransacaoColecoes.
    TColecaoComprovante(TZelm &declaracao, Transacao &transacao);
    ~TColecaoComprovante();
    TColecaoComprovante(const TColecaoComprovante &) = delete;
    TColecaoComprovante &operator=(const TColecaoComprovante &) = delete;

    // Feeds a statement with every item of its beneficiary, of every
    // source, then loads what is stored for it.
    bool CarregaComprovante(TComprovante &comprovante);
    // For an individual: RESULTADO of the row's save, 0 when nothing could be
    // written, SemLinhaPessoaFisica when unchanged; the compensable amounts
    // are saved in every case. For a company: SemLinhaPessoaFisica.
    uint8_t SalvaComprovante(TComprovante &comprovante);

    TColecaoComprovantePF &PessoaFisica() { return *m_pessoaFisica; }
    TColecaoComprovantePJ &PessoaJuridica() { return *m_pessoaJuridica; }
    TColecaoCompensavel &Compensaveis() { return *m_compensaveis; }

private:
    TZelm &m_declaracao;
    std::unique_ptr<TColecaoComprovantePF> m_pessoaFisica;
    std::unique_ptr<TColecaoComprovantePJ> m_pessoaJuridica;
    std::unique_ptr<TColecaoCompensavel> m_compensaveis;
};
