#pragma once

#include "import/IdentidadeArquivo.h"
#include "layouts/ArquivoDados.h"
#include "layouts/ArquivoDeclaracao.h"
#include "layouts/Registro.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

// One record object per record type of the file's layout, reused for every
// line of that type.
class TobjectPool
{
public:
    // The layout code of the analysis state must be set before.
    TobjectPool();
    TRegistro &GetRegistro(TTipoRegistro tipo) { return *m_registros[static_cast<size_t>(tipo)]; }

private:
    std::array<std::unique_ptr<TRegistro>, QuantidadeTiposRegistro> m_registros;
};

// The declaration as a whole: the record pool, the record being checked and
// what the head of the file brought.
class TDeclaracao : public TPrimitivo
{
public:
    TDeclaracao();

    TobjectPool &Pool() { return m_pool; }
    TRegistro *RegistroAtual = nullptr;
    bool RespoLido = false;
    bool DecpfLido = false;
    bool DecpjLido = false;
    bool FimLido = false;
    void MarcaCabecalho(TTipoRegistro tipo);
    QString NomeClasse() const override { return QStringLiteral("TDeclaracao"); }

protected:
    const TabelaOperacoes &Operacoes() const override;

private:
    bool ER_DeclaracaoValida();
    bool ER_FimDeclaracaoValido();

    TobjectPool m_pool;
    TRegistro m_registroInicial;
};

// The lookups of the rule pass in the database of a declaration already in
// the catalogue; the import's data access answers them.
class IConsultaRemessa;
struct TLinhaRemessa;

class IConsultaAnalise
{
public:
    virtual ~IConsultaAnalise() = default;
    // 0 when there is none.
    virtual int32_t BuscaOperadora(const QString &ni) = 0;
    virtual int32_t BuscaTitular(int32_t idOperadora, const QString &cpf) = 0;
    // The stored payee abroad the file's one is (TkroRemessa::MesmoBeneficiario).
    virtual int32_t BuscaRemessa(const TLinhaRemessa &remessa) = 0;
    // The base holds RRA items.
    virtual bool ExisteRra() = 0;
    virtual bool JaExisteRra(const TItemRraAnalise &item) = 0;
    // The payments-abroad tables.
    virtual IConsultaRemessa &Remessas() = 0;
};

class TBaseImportacao;

// The analysis of one file: the pre-scan of its head and the rule pass over
// the rest, on the same open file. Headless: progress goes through the
// analysis state's callbacks, and the line number through Linha.
class TFachadaAnalise
{
public:
    explicit TFachadaAnalise(const QString &arquivo);
    ~TFachadaAnalise();

    TArquivoA &Arquivo() { return m_arquivo; }
    TDeclaracao &Declaracao() { return m_declaracao; }
    // The file as the passes read it, for the import to check again.
    const TIdentidadeArquivo &Identidade() const { return m_identidade; }
    // The import database the rule pass opens (the template for a new
    // declaration); without one, nothing is looked up.
    void SetBase(TBaseImportacao *base) { m_base = base; }
    std::function<void(uint32_t linha)> Linha;

    // True when the head of the file is a valid header, responsible person
    // and declarant.
    bool PreAnalisaArquivo();
    void ExecutaPassagemRegras();

private:
    bool VerificaRegistro(TLinha &linha);
    void AbreBloco(TTipoRegistro tipo);
    void Aceita(TTipoRegistro tipo);
    void Rejeita(TTipoRegistro tipo);
    void LeDeclarante(TRegistro &registro);
    void ExecutaAcao(TRegistro &registro);
    void AbreBase();
    void FechaBase();
    // The import database, opened on the first lookup: a new declaration's
    // template is attached while the lines before it are checked. Null
    // without a base.
    IConsultaAnalise *Consulta();

    TArquivoA m_arquivo;
    TIdentidadeArquivo m_identidade;
    TDeclaracao m_declaracao;
    TBaseImportacao *m_base = nullptr;
    IConsultaAnalise *m_consulta = nullptr;
    bool m_basePendente = false;
    std::unique_ptr<IConsultaRemessa> m_remessas;
    int32_t m_idOperadora = 0;
};
