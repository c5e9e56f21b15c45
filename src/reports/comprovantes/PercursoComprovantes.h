#pragma once

#include "domain/ambiente/ArquivoTexto.h"

#include <QString>

#include <cstdint>
#include <memory>

class TBeneficiarioZelm;
class TCargaComprovantes;
class TColecaoBeneficiario;
class TComprovante;
class TComprovantePF;
class TComprovantePJ;
class TkroRraDAO;
class TZelm;

// The walk of a statement run: the beneficiaries with items or accumulated
// income in number order (or the one chosen), each statement loaded and
// judged printable. Those with values that print nothing are written to
// the list of statements not printed; a company with both kinds of
// retention comes twice, its contribution lines the second time.
class TPercursoComprovantes
{
public:
    // `ni` empty walks every beneficiary. `arquivoErros` is rewritten.
    TPercursoComprovantes(TZelm &declaracao, const QString &ni, const QString &arquivoErros);
    ~TPercursoComprovantes();
    TPercursoComprovantes(const TPercursoComprovantes &) = delete;
    TPercursoComprovantes &operator=(const TPercursoComprovantes &) = delete;

    // The list file could not be opened (the user gave up retrying).
    bool ArquivoErrosAberto() const { return m_erros.Aberto(); }
    // Moves to the next statement to print; false when none is left.
    bool Proximo();
    // The statement just found is given again by the next Proximo.
    void Adia() { m_adiado = true; }
    void FechaArquivoErros() { m_erros.Fecha(); }

    bool PessoaFisica() const { return m_pessoaFisica; }
    // Company statement of contribution retentions.
    bool ModoIn4() const { return m_in4; }
    const TComprovantePF &ComprovantePF() const { return *m_pf; }
    const TComprovantePJ &ComprovantePJ() const { return *m_pj; }
    const TBeneficiarioZelm &Beneficiario() const { return *m_beneficiario; }
    int NaoImpressos() const { return m_naoImpressos; }
    // How far the walk is, from 0 to 100: the items of the statements
    // loaded so far against the declaration's count of items.
    int Percentual() const;
    bool AlgoImpresso() const { return m_algoImpresso; }

    // The values of section 3, 4 and 5 that make a person's statement worth
    // printing are not all zero.
    static bool ValoresPessoaFisica(const TComprovantePF &comprovante);

private:
    bool Avanca();
    bool Prepara();
    void CompletaNome();

    TZelm &m_declaracao;
    std::unique_ptr<TBeneficiarioZelm> m_beneficiario;
    std::unique_ptr<TCargaComprovantes> m_carga;
    // The single beneficiary's lookup.
    std::unique_ptr<TColecaoBeneficiario> m_beneficiarios;
    std::unique_ptr<TkroRraDAO> m_rra;
    std::unique_ptr<TComprovantePF> m_pf;
    std::unique_ptr<TComprovantePJ> m_pj;
    TArquivoTexto m_erros;
    bool m_unico;
    bool m_primeiro = true;
    bool m_fim = false;
    bool m_adiado = false;
    bool m_pessoaFisica = false;
    bool m_in4 = false;
    bool m_repeteIn4 = false;
    int m_naoImpressos = 0;
    int64_t m_itensTotal = 0;
    int64_t m_itensLidos = 0;
    bool m_algoImpresso = false;
};
