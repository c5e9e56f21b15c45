#pragma once

#include "domain/declaracao/CodigoRetencao.h"
#include "domain/valores/Dinheiro.h"
#include "reports/lista/OrdemListaBeneficiarios.h"
#include "shell/impressao/ProtocoloRelatorio.h"
#include "store/fb/Transacao.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class Comando;
class TBanda;
class TColecaoZelm;
class TControle;
class TZelm;

// Taxpayer numbers as this report prints them.
namespace NiListaBeneficiarios {
// The two check digits of a 9-digit CPF base; empty for anything else.
QString DigitosCpf(const QString &base);
// The two check digits of a 12-digit CNPJ base; empty for anything else.
QString DigitosCnpj(const QString &base);
// 11 characters as a CPF, 14 as a CNPJ; any other length unchanged.
QString InsereSeparadoresNi(const QString &texto);
// Kind "1" a CPF, "2" a CNPJ, with their check digits when the number is a
// base; any other kind as stored.
QString FormataNiPorTipo(const QString &numero, const QString &tipo);
} // namespace NiListaBeneficiarios

// "FoRelatoListBenef2010": one block per beneficiary item of a declaration,
// the declarant's own first, then the funds and processes (a new page at
// each change of source), the accumulated income lines, the payments
// abroad as a table and the count of beneficiaries listed.
class TFoRelatoListBenef2010 : public TFormRelatorio
{
public:
    explicit TFoRelatoListBenef2010(TZelm &declaracao);
    ~TFoRelatoListBenef2010() override;

    // The lines of the beneficiary block, column by column.
    enum TLinha {
        // First column.
        Tributaveis,
        PO,
        PP,
        DP,
        PA,
        IR,
        TituloCompensacao,
        Atual,
        Anterior,
        // Second column.
        TributaveisES,
        POES,
        PPES,
        DPES,
        PAES,
        IRES,
        DepositoES,
        // Third column.
        Aposentado,
        MedicoResidente,
        AjudaCusto,
        PDV,
        Abono,
        Lucros,
        Titular,
        Contribuicao,
        Molestia,
        Copa,
        Outros,
        QuantidadeLinhas
    };
    using TVisiveis = std::array<bool, QuantidadeLinhas>;

    // Which lines a row shows: source kind ("1", "2"), beneficiary kind,
    // source order (-1 declarant, 0 fund, 1 to 3 court), whether its code
    // admits exempt income, and the declaration's Copa flag.
    static TVisiveis LinhasVisiveis(const QString &tipoFonte, const QString &tipoBeneficiario, int ordem,
                                    bool codigoComIsentos, bool copa);

private:
    enum class TSecao { Itens, Rra, Remessa };
    enum class TRegistro { Item, Rra, Remessa };

    struct TAtual
    {
        TRegistro tipo = TRegistro::Item;
        QString secao;
        QString grupo;
        int ordem = -1;
        QString codigo;
        QString tipoBeneficiario;
        QString beneficiario;
        QString tipoFonte;
        QString numeroFonte;
        QString nomeFonte;
        QString tipoAdvogado;
        QString niAdvogado;
        QString nomeAdvogado;
        std::array<Dinheiro, QuantidadeLinhas> valores{};
        QString descricaoOutros;
        // Accumulated income.
        QString tipoRra;
        QString processo;
        QString natureza;
        std::array<Dinheiro, 8> rra{};
        // Payments abroad.
        QStringList remessa;
    };

    void CarregaCodigos();
    void CriaBandas();
    void CriaCabecalho();
    void CriaFonte(TBanda &banda);
    void CriaTitulosRemessa(TBanda &banda);
    void CriaBloco();
    void CriaRra();
    void CriaRemessa();
    void CriaRodape();

    void AntesGerar();
    bool PrecisaDados();
    bool PassoItem();
    bool PassoRra();
    bool PassoRemessa();

    void AntesSecao(bool &imprime);
    void MostraFonte(TBanda &banda);
    void MostraBloco(TBanda &banda);
    void MostraRra(TBanda &banda);
    void MostraRemessa(TBanda &banda);

    TZelm &m_declaracao;
    Transacao m_transacao;
    QHash<QString, TCodigoRetencao> m_codigos;

    enum class TFase { Itens, Rra, Remessa, Fim } m_fase = TFase::Itens;
    TOrdemListaBeneficiarios m_ordem;
    size_t m_posicao = 0;
    std::unique_ptr<Comando> m_item;
    std::unique_ptr<Comando> m_rra;
    std::unique_ptr<Comando> m_remessas;
    TAtual m_atual;
    int m_quantidade = 0;
    bool m_algumItem = false;

    // What the page header shows.
    TSecao m_secaoPagina = TSecao::Itens;
    TAtual m_fontePagina;
    bool m_notaPagina = true;
    int m_paginaComSecao = 0;

    TBanda *m_fonte = nullptr;
    TBanda *m_fonteInicio = nullptr;
    TBanda *m_declarante = nullptr;
    TBanda *m_bloco = nullptr;
    TBanda *m_processoRra = nullptr;
    TBanda *m_beneficiarioRra = nullptr;
    TBanda *m_linhaRemessa = nullptr;
    std::array<TControle *, QuantidadeLinhas> m_legendas{};
    std::array<TControle *, QuantidadeLinhas> m_valores{};
    std::array<TControle *, 3> m_titulosColunas{};
    TControle *m_descricao = nullptr;
};

// The run routine.
void ImprimeListaBeneficiarios(TZelm &declaracao, TColecaoZelm &catalogo, bool visualizar);
