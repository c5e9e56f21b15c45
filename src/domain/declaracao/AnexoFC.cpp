/*
 * Ties a source of items, a fund or a judicial process, to its declaration, its identification and
 * its lawyer. The base owns the identification created in the constructor, and this class keeps a
 * typed pointer to the same object. Clearing and copying run the base's part first and then handle
 * the lawyer and the court. ValidaIdentificacao appends its findings to the list it receives.
 */
#include "domain/declaracao/AnexoFC.h"

#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erros.h"

namespace {

constexpr uint8_t CampoNiFundo = 28;
constexpr uint8_t CampoNomeFundo = 29;
constexpr uint8_t CampoNiOutraFonte = 36;
constexpr uint8_t CampoNomeOutraFonte = 37;

} // namespace

TAnexoFC::TAnexoFC(TZelm &declaracao, int16_t tipo)
    : TZelmAnexo(TDeclaranteAnexo::CreateTipo(declaracao, tipo)), m_declaracao(&declaracao),
      m_tipoAnexoFC(tipo),
      // The base holds the identification made just above.
      m_declarante(static_cast<TDeclaranteAnexo *>(&GetContribuinte())), m_advogado(&declaracao)
{
    // Without a list in the declaration, none is attached here.
    if (TErros *lista = declaracao.GetErros())
        SetErros(lista);
}

TAnexoFC::~TAnexoFC()
{
    // The collections read the source while they close.
    LiberaColecoesFonte();
}

void TAnexoFC::SetErros(TErros *lista)
{
    SetListaErros(lista);
    m_declarante->SetErros(m_declaracao->GetErros());
}

void TAnexoFC::Limpa()
{
    TZelmAnexo::Limpa();
    m_advogado.Limpa();
    // The attached list is emptied, not detached, so it can go on collecting errors.
    if (TErros *lista = GetErros())
        lista->Limpa();
    SetTipoProcesso(SemTipoProcesso);
}

void TAnexoFC::CopiaPara(TZelmAnexo &outra) const
{
    TZelmAnexo::CopiaPara(outra);
    // A target of another class receives only the base's part.
    if (auto *alvo = dynamic_cast<TAnexoFC *>(&outra)) {
        alvo->SetTipoProcesso(GetTipoProcesso());
        m_advogado.CopiaPara(alvo->m_advogado);
    }
}

void TAnexoFC::ValidaIdentificacao(TErros *lista) const
{
    const QString &chave = GetChaveFonte();
    const int16_t tipo = m_declarante->GetTipoFonte();
    if (tipo == TipoFundo) {
        // The source's key is passed with each finding, and the field number tells which entry it
        // concerns.
        m_declarante->AdicionaErroNi(lista, chave, chave, CampoNiFundo);
        m_declarante->AdicionaErroNome(lista, chave, chave, CampoNomeFundo);
    } else if (tipo != TipoProcesso) {
        // A process reaches neither branch, so its number and name are not checked here.
        m_declarante->AdicionaErroNi(lista, chave, chave, CampoNiOutraFonte);
        m_declarante->AdicionaErroNome(lista, chave, chave, CampoNomeOutraFonte);
    }
    const QString formatado = m_declarante->GetNiFormatado();
    const QString declarante = m_declaracao->GetContribuinte().GetNiFormatado();
    // An empty number is reported above, not as the declarant's.
    if (!formatado.isEmpty() && formatado == declarante) {
        constexpr uint16_t FundoEhAdministrador = 16;
        AnotaErro(lista, EAnexoInvalido(TErro::CreateOrigem(
                             FundoEhAdministrador, formatado, TErro::Erro, TErro::BotoesOk, 0, chave,
                             formatado, tipo == TipoFundo ? CampoNiFundo : CampoNiOutraFonte)));
    }
}
