/*
 * Turns the beneficiaries window's events into reads and writes of the beneficiaries table, and
 * keeps the payments side in step. Most handlers first copy the window's fields into the one
 * shared beneficiary, m_remessa, then pass it to the DAO or to its own checks. The payments'
 * controller holds a reference to that same object, so it sees each refresh. The retention codes
 * offered follow the beneficiary's type and are filtered again whenever a handler may have changed
 * it.
 */
#include "annexes/payments_abroad/RemessaControlador.h"

#include "annexes/payments_abroad/RemessaVisao.h"
#include "annexes/payments_abroad/ValoresRemessaControlador.h"
#include "annexes/payments_abroad/ValoresRemessaOcultos.h"
#include "domain/mensagens/Erro.h"
#include "store/RemessaDAO.h"
#include "store/TabelasRemessaDAO.h"
#include "store/VerificaAnexos.h"

bool CampoValido = true;

namespace {

constexpr uint16_t CpfCnpjInvalido = 34;

} // namespace

// The order matters. The hidden payments view needs its declaration before the payments'
// controller is made, because that constructor dereferences it to load the choices. Starting a new
// beneficiary comes last: the handlers given to the window use m_valores and m_controladorValores,
// which are null until then.
TkroRemessaControlador::TkroRemessaControlador(IkroRemessaVisao &visao) : m_visao(visao)
{
    TZelm &declaracao = *m_visao.GetDeclaracao();
    m_dao = std::make_unique<TkroRemessaDAO>(declaracao);
    m_paisDao = std::make_unique<TkroPaisDAO>(declaracao);
    m_consulta = std::make_unique<TConsultaRemessaZelm>(declaracao);
    CarregaPaises();
    m_visao.SetAoSalvar([this] { Salva(); });
    m_visao.SetAoExcluir([this] { Exclui(); });
    m_visao.SetAoIncluir([this] { Inclui(); });
    m_visao.SetAoHabilitarValores([this] { HabilitaValores(); });
    m_visao.SetAoMudarRegistro([this] { MudaRegistro(); });
    m_visao.SetAoLimparValores([this] { LimpaValores(); });
    m_visao.SetAoValidarCampo([this](uint8_t campo) { ValidaCampo(campo); });
    m_visao.SetAoVerificarExistencia([this] { return JaExiste(); });
    m_valores = std::make_unique<TValoresRemessaOcultos>();
    m_valores->SetDeclaracao(&declaracao);
    m_remessa.SetZelm(&declaracao);
    m_remessa.SetConsulta(m_consulta.get());
    m_controladorValores = std::make_unique<TkroValoresRemessaControlador>(*m_valores, m_remessa);
    m_visao.SetFormValores(m_valores.get());
    m_visao.IncluiRemessa();
}

// Defined here, where the classes the header only declares are complete, as unique_ptr needs to
// delete them.
TkroRemessaControlador::~TkroRemessaControlador() = default;

void TkroRemessaControlador::CarregaPaises()
{
    for (const TkroPais &pais : m_paisDao->ListaPaises())
        m_visao.AdicionaPais(pais);
}

void TkroRemessaControlador::IrPara(int32_t codigo)
{
    m_visao.IrPara(codigo);
}

void TkroRemessaControlador::Posicionar(const QString &chave, const QString &tipoItem, const QString &campo)
{
    if (chave != QLatin1String("0"))
        m_visao.Posicionar(chave, tipoItem, campo);
}

void TkroRemessaControlador::LeVisao(TkroRemessa &remessa) const
{
    remessa.SetId(m_visao.GetId());
    remessa.SetNif(m_visao.GetNif());
    remessa.SetInBenefDispensaNif(m_visao.GetInBenefDispensaNif());
    remessa.SetInPaisDispensaNif(m_visao.GetInPaisDispensaNif());
    remessa.SetCdPais(m_visao.GetCdPais());
    remessa.SetInTipoBeneficiario(m_visao.GetInTipoBeneficiario());
    // The number is reduced to its bare form first, so a field holding nothing but separators
    // counts as empty. It must then be cleared explicitly, since m_remessa is reused and would
    // keep the previous beneficiary's number.
    const QString ni = TNi::RemoveSeparadores(m_visao.GetNi()).trimmed();
    if (ni.isEmpty())
        remessa.TNi::Limpa();
    else
        remessa.SetNiTolerante(ni);
    remessa.SetNome(m_visao.GetNome());
    remessa.SetCdRelFonteBeneficiario(m_visao.GetCdRelFonteBeneficiario());
    remessa.SetLogradouro(m_visao.GetLogradouro());
    remessa.SetNumero(m_visao.GetNumero());
    remessa.SetComplemento(m_visao.GetComplemento());
    remessa.SetBairro(m_visao.GetBairro());
    remessa.SetCxPostal(m_visao.GetCxPostal());
    remessa.SetCidade(m_visao.GetCidade());
    remessa.SetTelefone(m_visao.GetTelefone());
    remessa.SetEstado(m_visao.GetEstado());
}

void TkroRemessaControlador::FiltraCodigos()
{
    // Type "1" filters by "F"; any other type, an empty one included, filters by "J". Codes marked
    // "A" pass either way.
    m_valores->FiltraCdRetencao(
        m_remessa.GetInTipoBeneficiario() == QLatin1String("1") ? QStringLiteral("F") : QStringLiteral("J"));
}

void TkroRemessaControlador::Salva()
{
    LeVisao(m_remessa);
    m_dao->Atualiza(m_remessa);
    FiltraCodigos();
}

// Unlike Inclui, which only prepares the payments for a new beneficiary, this writes the row. The
// new key goes into m_remessa at once; when the insert gives none, m_remessa keeps the key read
// from the window.
std::optional<int32_t> TkroRemessaControlador::IncluiNovo()
{
    LeVisao(m_remessa);
    const std::optional<int32_t> id = m_dao->Inclui(m_remessa);
    if (id)
        m_remessa.SetId(*id);
    FiltraCodigos();
    return id;
}

void TkroRemessaControlador::Exclui()
{
    m_remessa.SetId(m_visao.GetId());
    m_dao->Exclui(m_remessa.GetId());
}

void TkroRemessaControlador::Inclui()
{
    m_controladorValores->HabilitaValores(true);
    FiltraCodigos();
}

void TkroRemessaControlador::HabilitaValores()
{
    m_controladorValores->HabilitaValores(true);
}

void TkroRemessaControlador::MudaRegistro()
{
    // Payments are loaded by the key the window now shows. The beneficiary must be read again
    // before filtering, or the codes would follow the previous one's type.
    m_controladorValores->CarregaValores(m_visao.GetId());
    LeVisao(m_remessa);
    FiltraCodigos();
}

void TkroRemessaControlador::LimpaValores()
{
    m_controladorValores->LimpaValores();
    m_controladorValores->HabilitaValores(false);
}

// Reads the whole window, not just the field, then checks the one asked for. The result goes out
// through CampoValido, which is set before the error is shown.
void TkroRemessaControlador::ValidaCampo(uint8_t campo)
{
    LeVisao(m_remessa);
    m_remessa.ValidaCampo(campo);
    CampoValido = true;
    if (m_remessa.SemErros())
        return;
    CampoValido = false;
    // A copy, so the wording can be changed here without altering the error m_remessa holds.
    TkroErro erro = *m_remessa.PrimeiroErro();
    const QString &tipo = m_remessa.GetInTipoBeneficiario();
    if (erro.Campo() == TkroRemessa::CampoNome)
        erro.SetMensagem(tipo == QLatin1String("2") ? QStringLiteral("Nome empresarial inválido")
                                                    : QStringLiteral("Nome inválido"));
    else if (erro.Campo() == TkroRemessa::CampoNi)
        erro.SetMensagem(tipo == QLatin1String("1") ? QStringLiteral("CPF inválido")
                         : tipo == QLatin1String("2")
                             ? QStringLiteral("CNPJ inválido")
                             : TErro::FormataMensagem(CpfCnpjInvalido, m_remessa.GetNiFormatado()));
    m_visao.MostraErro(erro);
}

bool TkroRemessaControlador::JaExiste()
{
    LeVisao(m_remessa);
    return m_dao->JaExiste(m_remessa);
}
