#include "store/VerificaAnexos.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"

namespace {

// The declarant's items in key order, through its item collection's
// sequential listing.
class TItensDeclarante : public IItensFonte
{
public:
    explicit TItensDeclarante(TColecaoZelmItem &itens) : m_itens(itens) {}

    bool CarregaProximo(TZelmItem &item) override
    {
        if (m_primeiro) {
            m_primeiro = false;
            m_itens.CarregaPrimeiro(item);
        } else {
            m_itens.CarregaProximo(item);
        }
        return !m_itens.EstaNoFim() && !EstadoProcesso::Abortado;
    }

private:
    TColecaoZelmItem &m_itens;
    bool m_primeiro = true;
};

// The funds and clubs in key order, through the source collection's
// navigation. The walk clears its source between funds, so the key of the
// last one loaded is kept here.
class TFundosDeclaracao : public ILeituraAnexo<TAnexoFC>
{
public:
    explicit TFundosDeclaracao(TColecaoAnexo &anexos) : m_anexos(anexos) {}

    bool Proxima(TAnexoFC &fundo) override
    {
        fundo.Limpa();
        fundo.SetChaveFonte(m_ultimaChave);
        m_anexos.NavegaFundo(fundo, m_ultimaChave.isEmpty() ? TColecaoAnexo::DirecaoPrimeiro
                                                            : TColecaoAnexo::DirecaoProximo);
        // The navigation leaves the source as it was past the last fund.
        if (fundo.GetChaveFonte().isEmpty() || fundo.GetChaveFonte() == m_ultimaChave ||
            EstadoProcesso::Abortado)
            return false;
        m_ultimaChave = fundo.GetChaveFonte();
        fundo.Declarante().SetTipoFonte(TAnexoFC::TipoFundo);
        return true;
    }

private:
    TColecaoAnexo &m_anexos;
    QString m_ultimaChave;
};

} // namespace

TVerificaAnexosZelm::TVerificaAnexosZelm(TZelm &declaracao)
    : m_declaracao(declaracao), m_rra(declaracao), m_planos(declaracao), m_remessas(declaracao)
{
}

TVerificaAnexosZelm::~TVerificaAnexosZelm() = default;

IConsultaFontes &TVerificaAnexosZelm::Fontes()
{
    return TColecoesZelm::De(m_declaracao).Anexos();
}

IBuscaFundoRaiz &TVerificaAnexosZelm::FundosRaiz()
{
    return TColecoesZelm::De(m_declaracao).Anexos();
}

int32_t TVerificaAnexosZelm::QuantidadeItensDeclarante()
{
    return Itens(m_declaracao).Quantidade();
}

std::unique_ptr<IItensFonte> TVerificaAnexosZelm::ItensDeclarante()
{
    TColecaoZelmItem &itens = Itens(m_declaracao);
    itens.SetOrdem(TColecaoZelmItem::OrdemChave);
    itens.SetModoSequencial(true);
    return std::make_unique<TItensDeclarante>(itens);
}

int32_t TVerificaAnexosZelm::QuantidadeFontes(int16_t tipo)
{
    return TColecoesZelm::De(m_declaracao).Anexos().QuantidadeAnexos(tipo);
}

std::unique_ptr<ILeituraAnexo<TAnexoFC>> TVerificaAnexosZelm::Fundos()
{
    return std::make_unique<TFundosDeclaracao>(TColecoesZelm::De(m_declaracao).Anexos());
}
