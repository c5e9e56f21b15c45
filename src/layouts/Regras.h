#pragma once

#include "layouts/Validadores.h"

#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

// A fault of the layout tables (a rule without a message, a category set
// twice, an object without rules); no input file can cause one.
class ETabelaLeiaute : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// The base of every checkable object. A rule is found by its ordinal in the
// object's table of operations: each class starts from its base's table and
// replaces or adds operations by rule, so a layout class replaces a rule of
// the same name and checking a line compares no strings.
class TRegras
{
public:
    using Operacao = bool (*)(TRegras &);
    using TabelaOperacoes = std::array<Operacao, QuantidadeValidadores>;

    virtual ~TRegras() = default;

    bool Implementa(TValidadorAnalise regra) const;
    // Runs the rule; a rule the class does not implement shows the fault,
    // clears ValidadorPresente and answers no.
    bool ExecutaValidador(TValidadorAnalise regra)
    {
        RegraAtual = regra;
        if (m_operacoes == nullptr)
            m_operacoes = &Operacoes();
        const Operacao operacao = (*m_operacoes)[static_cast<size_t>(regra)];
        return operacao != nullptr ? operacao(*this) : ValidadorAusente(regra);
    }
    virtual QString NomeClasse() const { return QStringLiteral("TRegras"); }

    bool ValidadorPresente = true;
    QString Valor;
    uint16_t CodigoErro = 0;
    TValidadorAnalise RegraAtual = TValidadorAnalise::ER_RegraInicial;

protected:
    virtual const TabelaOperacoes &Operacoes() const;
    // The generic rules, for the derived classes' tables to start from.
    static TabelaOperacoes TabelaGenerica();
    template <class C, bool (C::*M)()> static bool Chama(TRegras &objeto)
    {
        return (static_cast<C &>(objeto).*M)();
    }

    bool Max_Erros_Avisos();
    bool RN_Data_de_Evento_Valida();
    bool RN_CPF_valido();
    bool RN_CPF_valido_ou_branco();
    bool RN_CNPJ_valido();
    bool RN_Nome_valido();
    bool RN_Nome_empresarial_valido();
    bool RN_Correio_eletronico_valido();
    bool RN_Declaracao_situacao_especial_valida();
    bool RN_Declaracao_situacao_normal_valida();
    bool RN_Numero_do_Recibo_Valido();
    bool RN_Data_do_Laudo_Valida();
    bool ER_Data_Inferior_do_Laudo_Valida();
    bool Er_Data_Valida();
    bool RN_Data_Pagamento_valida();
    bool ER_Data_Nascimento_Valida();
    bool ER_Data_Nascimento_Valida_Intervalo();
    bool RN_Numero_do_Processo_Valido();
    bool RN_Numero_do_Processo_Valido_RRA();
    bool RN_Valor_pago_Titular_valido();
    bool RN_Relacao_dependencia_valida();
    bool RN_Tipo_Advogado();
    bool ER_ExisteBeneficiarioInf();
    bool ER_ExisteRemessa();
    bool ER_Registro_Inf_Branco();
    bool RN_Nome_remessa_valido();
    bool RN_NIF_caracter_valido();
    bool RN_Telefone_valido();
    bool ER_Natureza_RRA_Valida();
    bool RN_Codigo_de_pais_valido();
    bool RN_Codigo_Receita_Valido();
    bool RN_Codigo_Receita_Valido_Para_Pais();

private:
    bool ValidadorAusente(TValidadorAnalise regra);
    uint16_t VerificaCodigoReceitaRemessa();
    bool RN_Registro_ANS_valido();

    // The class's table, found on the first rule run (not in a constructor,
    // where the derived class is not yet there): a line's rules then cost no
    // virtual call each.
    const TabelaOperacoes *m_operacoes = nullptr;
};

// A checkable object with its ordered rule list and the pieces of its log
// line.
class TPrimitivo : public TRegras
{
public:
    static constexpr int MaximoRegras = 255;

    // Resolves the name once; a name outside the table or without a message
    // is a fault of the tables.
    void AdicionaRegra(const QString &nome);
    void AdicionaRegra(TValidadorAnalise regra);
    void AdicionaRegras(std::initializer_list<const char *> nomes);
    void SetCategoria(uint8_t categoria);
    uint8_t Categoria() const { return m_categoria; }
    const std::vector<TValidadorAnalise> &Regras() const { return m_regras; }

    // Runs the list: an error ends it, a warning is counted and the list goes
    // on (with no object category).
    bool ExecutaRegras();
    // Runs one rule now; Valido is only ever cleared here.
    bool ExecutaRegra(TValidadorAnalise regra);
    void MarcaValido() { Valido = true; }
    void MarcaInvalido() { Valido = false; }
    void RegistraFalha(TValidadorAnalise regra);

    QString ValorLog;
    QString Argumentos;
    QString RotuloRegistro;
    QString RotuloCampo;
    bool Valido = false;

protected:
    void SetMensagem(TValidadorAnalise regra, const QString &mensagem);

private:
    bool ContaAviso(TValidadorAnalise regra) const;

    uint8_t m_categoria = 0;
    std::vector<TValidadorAnalise> m_regras;
};
