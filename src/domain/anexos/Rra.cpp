/*
 * Fills, empties and tracks changes of one accumulated-income item. The kind decides whether the
 * process number may be missing, so the constructor and the loading of a row both go through
 * SetTipo. Loading sets the identification parts, then the month series, and lowers the change
 * marks last, so that only later edits count as changes. The month grid reaches the values through
 * GetSerie and the declaration's event month through MesEvento.
 */
#include "domain/anexos/Rra.h"

#include "domain/declaracao/Zelm.h"
#include "domain/verificacao/VerificaAnexos.h"

namespace {
const QString SemData = QStringLiteral("30/12/1899");
} // namespace

TkroRra::TkroRra(TZelm *declaracao, uint8_t tipo) : m_declaracao(declaracao)
{
    SetTipo(tipo);
    // The default "N" goes in before the marks are lowered, so a new item does not count as
    // edited.
    m_inMolestia.SetTexto(QStringLiteral("N"));
    MarcaInalterado();
}

void TkroRra::SetTipo(uint8_t tipo)
{
    m_tipo = tipo;
    m_processo.SetOpcional(tipo == TipoDeclarante);
}

void TkroRra::Limpa()
{
    m_id = 0;
    m_beneficiario.Limpa();
    m_natureza.Limpa();
    m_processo.Limpa();
    m_advogado.Limpa();
    m_inMolestia.Limpa();
    m_inMolestia.SetTexto(QStringLiteral("N"));
    m_dataLaudo.Limpa();
    m_valores.Limpa();
    // Only the mark of the values is lowered here; MarcaInalterado is the call that lowers those
    // of the identification too.
    m_valores.SetAlterado(false);
}

void TkroRra::CarregaLinha(const TLinhaRra &linha)
{
    // Each part is set once, not cleared first: the bound edits show every
    // change, and a walk loads one row after another.
    m_id = linha.id;
    // Any text other than "1" loads as kind 2.
    SetTipo(linha.tipoRra == QLatin1String("1") ? TipoDeclarante : TipoJustica);
    // The row holds the CPF without its check digits, so they are calculated and appended. The
    // qualified Limpa clears the number part only; the name is set just below in either case.
    if (linha.nrPfPj.isEmpty())
        m_beneficiario.TNiContribuinte::Limpa();
    else
        m_beneficiario.SetNiTolerante(linha.nrPfPj + TNi::CalculaDigitosCpf(linha.nrPfPj));
    m_beneficiario.Nome().SetTextoTolerante(linha.nomeBeneficiario);
    m_natureza.SetNatureza(linha.natureza);
    m_processo.SetNumero(linha.processo);
    // Without a lawyer's number the whole part is cleared and the row's lawyer name is not loaded.
    if (linha.nrAdvogado.isEmpty()) {
        m_advogado.Limpa();
    } else {
        m_advogado.SetNiTolerante(linha.nrAdvogado + TNi::CalculaDigitosNi(linha.nrAdvogado));
        m_advogado.Nome().SetTextoTolerante(linha.nomeAdvogado);
    }
    m_inMolestia.SetTexto(linha.inMolestia);
    m_dataLaudo.SetTexto(linha.dataLaudo);
    m_valores.Limpa();
    const std::pair<TSerieMensal *, const TLinhaRra::Serie *> series[] = {
        {&m_valores.GetSerie(TRendimentosTributaveis::Rendimento), &linha.rendimento},
        {&m_valores.GetSerie(TRendimentosTributaveis::ImpostoRetido), &linha.retido},
        {&m_valores.GetSerie(TRendimentosTributaveis::DeducaoPO), &linha.deducaoPO},
        {&m_valores.GetSerie(TRendimentosTributaveis::DeducaoPA), &linha.deducaoPA},
        {&m_valores.GetSerie(TRendimentosTributaveis::Molestia), &linha.molestia},
        {&m_valores.Custas(), &linha.custas},
        {&m_valores.ParcelaIsenta65(), &linha.parcelaIsenta65},
        {&m_valores.QtdeMeses(), &linha.qtdeMeses}};
    for (const auto &[serie, valores] : series) {
        // Months count from 1 and the row's arrays from 0: January comes from index 0.
        for (int mes = 1; mes <= TLinhaRra::Meses; ++mes)
            serie->Mes(mes).SetValor((*valores)[static_cast<size_t>(mes - 1)]);
    }
    MarcaInalterado();
}

bool TkroRra::IdentificacaoAlterada() const
{
    return m_beneficiario.TNiContribuinte::Alterado() || m_beneficiario.Nome().Alterado() ||
           m_natureza.Alterado() || m_processo.Alterado() || m_advogado.TNiContribuinte::Alterado() ||
           m_advogado.Nome().Alterado() || m_inMolestia.Alterado() || m_dataLaudo.Alterado();
}

void TkroRra::MarcaInalterado()
{
    m_beneficiario.SetAlterado(false);
    m_natureza.SetAlterado(false);
    m_processo.SetAlterado(false);
    m_advogado.SetAlterado(false);
    m_inMolestia.SetAlterado(false);
    m_dataLaudo.SetAlterado(false);
    m_valores.SetAlterado(false);
}

TSerieMensal &TkroRra::GetSerie(Serie serie)
{
    switch (serie) {
    case Rendimento:
        return m_valores.GetSerie(TRendimentosTributaveis::Rendimento);
    case Molestia:
        return m_valores.GetSerie(TRendimentosTributaveis::Molestia);
    case DeducaoPO:
        return m_valores.GetSerie(TRendimentosTributaveis::DeducaoPO);
    case DeducaoPA:
        return m_valores.GetSerie(TRendimentosTributaveis::DeducaoPA);
    case ImpostoRetido:
        return m_valores.GetSerie(TRendimentosTributaveis::ImpostoRetido);
    case ParcelaIsenta65:
        return m_valores.ParcelaIsenta65();
    case Custas:
        return m_valores.Custas();
    case QtdeMeses:
        // Leaves for the return after the switch, which also answers a value outside the
        // enumeration.
        break;
    }
    return m_valores.QtdeMeses();
}

int TkroRra::MesEvento() const
{
    return m_declaracao ? m_declaracao->GetMesEvento() : TZelm::SemMesEvento;
}

std::unique_ptr<TkroRra> TRraTipoFactory::CriaRra(TZelm *declaracao, uint8_t tipo)
{
    // The constructor takes any number, so the refusal is made here: kind 3 gives null, which the
    // caller must test.
    if (tipo != TkroRra::TipoDeclarante && tipo != TkroRra::TipoJustica)
        return nullptr;
    return std::make_unique<TkroRra>(declaracao, tipo);
}
