#pragma once

#include "domain/anexos/DependentePlanoSaude.h"
#include "domain/anexos/PlanoSaude.h"
#include "store/Colecao.h"
#include "store/fb/Transacao.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TabelaMemoria;
class TZelm;

template <typename T> using TListaDe = std::vector<std::unique_ptr<T>>;

// What the health-plan data-access objects share: a transaction of their
// own on the open declaration, and one way to write. Each write commits what
// is pending, runs its procedure and commits; reads leave the transaction
// open until the next write.
class TColecaoPlanoSaude : public TColecao
{
public:
    // On the declaration connection as it is.
    TColecaoPlanoSaude();
    // On the declaration's file, attached when it is not.
    explicit TColecaoPlanoSaude(TZelm &declaracao);
    ~TColecaoPlanoSaude() override;
    void AbreConsulta(Consulta &consulta) override;

protected:
    // Inserts and updates: a database failure ends the process.
    void Grava(Procedimento &procedimento);
    // Deletes: a database failure reaches the caller as ErroBanco.
    void Exclui(Procedimento &procedimento);
    // The procedure on this transaction, its inputs all NULL.
    Procedimento &Prepara(Procedimento &procedimento);
    // An open forward-only read; false when it could not open.
    bool Le(Consulta &consulta, const QString &sql, const QVariantList &parametros = {});

    // The named output of an executed procedure; NULL when it did not run.
    Campo Saida(const QString &sql, const QVariantList &parametros, const QString &saida);
    // The procedure run with these inputs, its outputs the current row;
    // nullptr when it did not run. Each text is prepared once for the life of
    // the object: the editor asks for names and keys at every move.
    Consulta *Executa(const QString &sql, const QVariantList &parametros);

    // Read committed, so that what the other sheets write is seen at once.
    Transacao m_transacao{Transacao::Tipo::LeituraConfirmada};

private:
    // After the transaction, so that they go first.
    std::map<QString, std::unique_ptr<Consulta>> m_preparadas;
};

class TkroPlanoSaudeDAO : public TColecaoPlanoSaude
{
public:
    using TColecaoPlanoSaude::TColecaoPlanoSaude;
    int32_t Inclui(const TkroPlanoSaude &operadora);
    void Atualiza(const TkroPlanoSaude &operadora);
    void Exclui(const TkroPlanoSaude &operadora);
    TListaDe<TkroPlanoSaude> ListaOperadoras();
    TListaDe<TkroPlanoSaude> ListaOperadorasPorCnpj();
    // The key of the operator with this CNPJ; 0 when there is none.
    int32_t JaExiste(const TkroPlanoSaude &operadora);
    int32_t TotalOperadoras();
    // The name kept for a CPF (kind 1) or CNPJ, with or without check digits.
    QString BuscaNome(const QString &ni, TTipoNi tipo);
    // A fund or club of the declaration shares the CNPJ's root.
    bool EhFundoOuClube(const QString &cnpj);

private:
    TListaDe<TkroPlanoSaude> Lista(const QString &sql, bool apara);
    void DefineEntradas(Procedimento &procedimento, const TkroPlanoSaude &operadora);

    Procedimento m_inclui{QStringLiteral("INCLUI_PS_OPERADORA")};
    Procedimento m_atualiza{QStringLiteral("ATUALIZAR_PS_OPERADORA")};
    Procedimento m_exclui{QStringLiteral("EXCLUI_PS_OPERADORA")};
};

class TkroTitularPlanoSaudeDAO : public TColecaoPlanoSaude
{
public:
    using TColecaoPlanoSaude::TColecaoPlanoSaude;
    int32_t Inclui(const TkroTitularPlanoSaude &titular);
    void Atualiza(const TkroTitularPlanoSaude &titular);
    void Exclui(const TkroTitularPlanoSaude &titular);
    TListaDe<TkroTitularPlanoSaude> ListaTitulares(TkroPlanoSaude &operadora);
    // The key of the holder with this CPF under its operator; 0 when none.
    int32_t JaExiste(const TkroTitularPlanoSaude &titular);
    int32_t OperadoraDoTitular(const QString &idTitular);
    // Appends Operadora_Id, Id, CPF (with check digits), Nome and Valor (in
    // ten-thousandths) for each holder of the operator; the table's columns
    // are the caller's.
    TabelaMemoria &CarregaDataSet(int32_t idOperadora, TabelaMemoria &tabela);

private:
    void DefineEntradas(Procedimento &procedimento, const TkroTitularPlanoSaude &titular);

    Procedimento m_inclui{QStringLiteral("INCLUI_PS_TITULAR")};
    Procedimento m_atualiza{QStringLiteral("ATUALIZAR_PS_TITULAR")};
    Procedimento m_exclui{QStringLiteral("EXCLUI_PS_TITULAR")};
};

class TkroDependentePlanoSaudeDAO : public TColecaoPlanoSaude
{
public:
    using TColecaoPlanoSaude::TColecaoPlanoSaude;
    struct Titularidade
    {
        int32_t idOperadora = 0;
        int32_t idTitular = 0;
    };

    int32_t Inclui(const TkroDependentePlanoSaude &dependente);
    void Atualiza(const TkroDependentePlanoSaude &dependente);
    void Exclui(const TkroDependentePlanoSaude &dependente);
    TListaDe<TkroDependentePlanoSaude> ListaDependentes(TkroTitularPlanoSaude &titular);
    // The key of the holder's dependant with this CPF base; 0 when none.
    int32_t JaExiste(const QString &cpf, int32_t idTitular);
    Titularidade TitularDoDependente(int32_t idDependente);

private:
    void DefineEntradas(Procedimento &procedimento, const TkroDependentePlanoSaude &dependente);

    Procedimento m_inclui{QStringLiteral("INCLUI_PS_DEPENDENTE")};
    Procedimento m_atualiza{QStringLiteral("ATUALIZAR_PS_DEPENDENTE")};
    Procedimento m_exclui{QStringLiteral("EXCLUI_PS_DEPENDENTE")};
};

class TkroRelacaoDependenciaDAO : public TColecaoPlanoSaude
{
public:
    using TColecaoPlanoSaude::TColecaoPlanoSaude;
    std::vector<TkroRelacaoDependencia> ListaRelacoes();
};
