/*
 * Checks the value of a single field by running the rules attached to it. The constructor attaches
 * five default rules and then those the layout names; a table maps each rule to its method, and
 * Valida prepares the log texts before running them. Many rules read or write the shared
 * TArquivoDados, so a field may depend on what an earlier one left there, such as the lawyer's
 * number and its kind or the beneficiary type of a remittance. The order in which fields and rules
 * run is therefore part of the result.
 */
#include "layouts/Campo.h"

#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/CatalogoMensagens.h"
#include "domain/valores/Ni.h"
#include "domain/valores/NomeContribuinte.h"
#include "layouts/ArquivoDados.h"

#include <algorithm>

using V = TValidadorAnalise;

namespace {
TArquivoDados &Estado()
{
    return TArquivoDados::ObtemInstancia();
}

// Lengths from this one up are not recorded as they are in the 16-bit ComprimentoAtual:
// ER_TamanhoMaximo replaces them and ER_Preenchimento caps them.
constexpr qsizetype ComprimentoExcessivo = 32768;
constexpr uint16_t TipoRendimentoSoOlimpiada = 313;
constexpr uint16_t TipoRendimentoCodigo = 318;
} // namespace

QString ChaveBeneficiarioDeclarante(const QString &ni)
{
    // Made in one piece: it is asked for every beneficiary.
    const QStringView numero = QStringView(ni).trimmed();
    // An 11-digit number gets 3 zeros, so "12345678901" becomes "F00012345678901". The lower bound
    // of 0 keeps a number longer than 14 from giving a negative count; its key is just longer.
    const qsizetype zeros = qMax<qsizetype>(0, 14 - numero.size());
    // The text starts uninitialized, so the letter, the zeros and the number written below must
    // fill exactly this length.
    QString chave(1 + zeros + numero.size(), Qt::Uninitialized);
    QChar *p = chave.data();
    *p++ = QLatin1Char(ni.size() == 11 ? 'F' : 'J');
    p = std::fill_n(p, zeros, QLatin1Char('0'));
    std::copy(numero.begin(), numero.end(), p);
    return chave;
}

TCampo::TCampo(const QString &nome, uint8_t formato, bool tamanhoVariavel, uint16_t tamanho,
               const QString &valoresPermitidos, bool permiteBranco, uint8_t classe,
               std::initializer_list<const char *> regras)
    : m_nome(nome), m_formato(formato), m_tamanhoVariavel(tamanhoVariavel), m_tamanho(tamanho),
      m_valoresPermitidos(valoresPermitidos), m_permiteBranco(permiteBranco), m_classe(classe)
{
    // ER_Formato measures with the ComprimentoAtual that ER_TamanhoMaximo sets, so the size rule
    // has to run before it.
    AdicionaRegra(V::ER_TamanhoMaximo);
    AdicionaRegra(V::ER_Obrigatorio);
    AdicionaRegra(V::ER_ConteudoObrigatorio);
    AdicionaRegra(V::ER_Formato);
    AdicionaRegra(V::ER_Preenchimento);
    if (classe == 2)
        SetCategoria(TRegraNegocio::Aviso);
    AdicionaRegras(regras);
}

const TRegras::TabelaOperacoes &TCampo::Operacoes() const
{
    static const TabelaOperacoes tabela = TabelaCampo();
    return tabela;
}

// Kept apart from Operacoes so that the layout classes can start from this table and add their own
// entries. A rule attached to a field needs its entry in one of these tables to reach its method.
TRegras::TabelaOperacoes TCampo::TabelaCampo()
{
    TabelaOperacoes t = TabelaGenerica();
    auto poe = [&t](V regra, Operacao op) { t[static_cast<size_t>(regra)] = op; };
    poe(V::ER_TamanhoMaximo, Chama<TCampo, &TCampo::ER_TamanhoMaximo>);
    poe(V::ER_Obrigatorio, Chama<TCampo, &TCampo::ER_Obrigatorio>);
    poe(V::ER_ConteudoObrigatorio, Chama<TCampo, &TCampo::ER_ConteudoObrigatorio>);
    poe(V::ER_Formato, Chama<TCampo, &TCampo::ER_Formato>);
    poe(V::ER_Preenchimento, Chama<TCampo, &TCampo::ER_Preenchimento>);
    poe(V::ER_OrdemBenefDec, Chama<TCampo, &TCampo::ER_OrdemBenefDec>);
    poe(V::RN_Nome_AdvogadoValido, Chama<TCampo, &TCampo::RN_Nome_AdvogadoValido>);
    poe(V::RN_CNPJ_AdvogadoValido, Chama<TCampo, &TCampo::RN_CNPJ_AdvogadoValido>);
    poe(V::RN_CPF_AdvogadoValido, Chama<TCampo, &TCampo::RN_CPF_AdvogadoValido>);
    poe(V::ER_CPF_CNPJ_Advogado_TamanhoValido, Chama<TCampo, &TCampo::ER_CPF_CNPJ_Advogado_TamanhoValido>);
    poe(V::RN_Tamanho_Nome_advogado, Chama<TCampo, &TCampo::RN_Tamanho_Nome_advogado>);
    poe(V::ER_NI_Nome_Obrigatorio, Chama<TCampo, &TCampo::ER_NI_Nome_Obrigatorio>);
    poe(V::RN_Declarante_PJ_Beneficiario_PJ_Valida,
        Chama<TCampo, &TCampo::RN_Declarante_PJ_Beneficiario_PJ_Valida>);
    poe(V::RN_Dependente_Igual_Titular_Plano, Chama<TCampo, &TCampo::RN_Dependente_Igual_Titular_Plano>);
    poe(V::RN_Tipo_de_Rendimento_valido260, Chama<TCampo, &TCampo::RN_Tipo_de_Rendimento_valido260>);
    poe(V::ER_Data_do_Laudo_indevido, Chama<TCampo, &TCampo::ER_Data_do_Laudo_indevido>);
    poe(V::ER_Tipo_BRPDE, Chama<TCampo, &TCampo::ER_Tipo_BRPDE>);
    poe(V::RN_CPF_CNPJ_remessa_valido, Chama<TCampo, &TCampo::RN_CPF_CNPJ_remessa_valido>);
    poe(V::RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida,
        Chama<TCampo, &TCampo::RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida>);
    poe(V::RN_Fonte_Pagadora_valida, Chama<TCampo, &TCampo::RN_Fonte_Pagadora_valida>);
    poe(V::RN_Tipo_de_Rendimento_valido, Chama<TCampo, &TCampo::RN_Tipo_de_Rendimento_valido>);
    poe(V::RN_Tipo_de_Rendimento_Valido_Para_Codigo,
        Chama<TCampo, &TCampo::RN_Tipo_de_Rendimento_Valido_Para_Codigo>);
    return t;
}

bool TCampo::Valida()
{
    // The label is rebuilt only when Numero has changed. The sharing test comes first because it
    // is cheaper than comparing the texts, and it settles the usual case of the same field checked
    // again.
    if ((!Numero.isSharedWith(m_numeroDoRotulo) && Numero != m_numeroDoRotulo) || RotuloCampo.isEmpty()) {
        RotuloCampo = QStringLiteral(" Campo: ") + Numero + QLatin1Char(' ');
        m_numeroDoRotulo = Numero;
    }
    // Set before the rules run, because some of them replace it, with the whole value or with
    // nothing.
    ValorLog = Valor.left(15);
    return ExecutaRegras();
}

bool TCampo::ER_TamanhoMaximo()
{
    // With a size of 60, a value of 75 gives an Excesso of 15. A huge value is recorded as one
    // character over the limit, which keeps it within 16 bits; the answer itself is judged on the
    // real size.
    ComprimentoAtual = Valor.size() >= ComprimentoExcessivo ? static_cast<uint16_t>(m_tamanho + 1)
                                                            : static_cast<uint16_t>(Valor.size());
    Excesso = ComprimentoAtual - m_tamanho;
    return Valor.size() <= m_tamanho;
}

bool TCampo::ER_Obrigatorio()
{
    return m_permiteBranco || !Valor.isEmpty();
}

bool TCampo::ER_ConteudoObrigatorio()
{
    if (m_valoresPermitidos.isEmpty() || (m_permiteBranco && Valor.isEmpty()))
        return true;
    // The permitted values are one string, searched for Valor in upper case: with "SN", "s" passes
    // and "X" does not. The list must therefore be in upper case.
    return !Valor.isEmpty() && m_valoresPermitidos.contains(Valor.toUpper());
}

bool TCampo::ER_Formato()
{
    if (Valor.isEmpty())
        return true;
    // For a huge value this looks at m_tamanho + 1 characters only, as ER_TamanhoMaximo recorded
    // it.
    const QStringView medido = QStringView(Valor).left(ComprimentoAtual);
    switch (m_formato) {
    case Texto:
        return !medido.contains(QLatin1Char('|'));
    case Digitos:
        for (QChar c : medido)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                // Emptying the value keeps later rules from judging text that is not a number;
                // ER_Preenchimento, for one, accepts an empty value. ValorLog was taken before and
                // still shows what was read.
                Valor.clear();
                return false;
            }
        return true;
    default:
        // The remaining formats, Data among them, are not examined by this rule.
        return true;
    }
}

bool TCampo::ER_Preenchimento()
{
    // Excesso changes meaning here: it is now the number of characters missing, so a size of 14
    // with 11 present gives 3. It overwrites what ER_TamanhoMaximo left.
    ComprimentoAtual = static_cast<uint16_t>(qMin<qsizetype>(Valor.size(), ComprimentoExcessivo));
    Excesso = m_tamanho - ComprimentoAtual;
    return m_tamanhoVariavel || Valor.isEmpty() || Valor.size() >= m_tamanho;
}

bool TCampo::ER_OrdemBenefDec()
{
    const QString chave = ChaveBeneficiarioDeclarante(Valor);
    const QString &anterior = Estado().ChaveBeneficiarioDeclarante;
    // Keys must rise strictly. As "F" sorts before "J", every 11-character number has to come
    // before the others, and an equal key is a duplicate rather than a wrong order.
    if (chave > anterior)
        return true;
    SetMensagem(V::ER_OrdemBenefDec,
                chave == anterior ? QStringLiteral("Registro duplicado para o beneficiário do declarante")
                                  : QStringLiteral("Registro fora de ordem para beneficiário do declarante"));
    return false;
}

bool TCampo::RN_Nome_AdvogadoValido()
{
    CodigoErro = 0;
    // An empty name is ER_NI_Nome_Obrigatorio's to report.
    QString nome = Valor;
    // The kind comes from the lawyer's number, so the number's rules must have run before the name
    // is checked. The check works on a copy, which leaves Valor as read.
    switch (Estado().TipoNiAdvogado) {
    case 1:
        CodigoErro = TNomeContribuinte::ValidaNome(nome, tniCpf, true);
        break;
    case 2:
        CodigoErro = TNomeContribuinte::ValidaNome(nome, tniCnpj, true);
        break;
    // Without a known kind no name can be validated, so any name given is an error and an empty
    // one passes.
    default:
        if (!Valor.isEmpty())
            CodigoErro = 275;
        break;
    }
    if (CodigoErro == 0)
        return true;
    SetMensagem(V::RN_Nome_AdvogadoValido, CatalogoMensagens::Texto(CodigoErro));
    return false;
}

bool TCampo::RN_CNPJ_AdvogadoValido()
{
    if (Valor.isEmpty())
        return true;
    TArquivoDados &estado = Estado();
    // A kind already set decides alone, whatever the length of the number.
    if (estado.TipoNiAdvogado == 2) {
        CodigoErro = TNi::ValidaCnpj(Valor, false, false);
        return CodigoErro == 0;
    }
    if (Valor.size() == 11)
        return true;
    if (Valor.size() != 14)
        return false;
    // The kind says person, so the number is left to RN_CPF_AdvogadoValido, which checks it as a
    // CPF.
    if (estado.TipoNiAdvogado == 1)
        return true;
    // With the kind still unknown, 14 characters settle it as a company. RN_CPF_AdvogadoValido, if
    // run next, then lets the same number through because of its length.
    estado.TipoNiAdvogado = 2;
    CodigoErro = TNi::ValidaCnpj(Valor, false, false);
    return CodigoErro == 0;
}

bool TCampo::RN_CPF_AdvogadoValido()
{
    TArquivoDados &estado = Estado();
    // Stored even when empty or invalid, because ER_NI_Nome_Obrigatorio compares the name with it;
    // otherwise it would see the number of an earlier record.
    estado.NiAdvogado = Valor;
    if (Valor.isEmpty())
        return true;
    if (estado.TipoNiAdvogado == 1) {
        CodigoErro = TNi::ValidaCpf(Valor, false);
        return CodigoErro == 0;
    }
    if (Valor.size() == 14)
        return true;
    if (Valor.size() != 11)
        return false;
    if (estado.TipoNiAdvogado == 2)
        return true;
    // The mirror of the CNPJ rule: 11 characters settle an unknown kind as a person, and the name
    // rules use it from then on.
    estado.TipoNiAdvogado = 1;
    CodigoErro = TNi::ValidaCpf(Valor, false);
    return CodigoErro == 0;
}

bool TCampo::ER_CPF_CNPJ_Advogado_TamanhoValido()
{
    return Valor.isEmpty() || Valor.size() == 11 || Valor.size() == 14;
}

bool TCampo::RN_Tamanho_Nome_advogado()
{
    // The limit of 60 holds for a person's name only; a company's is bound by the field's own
    // size.
    return Estado().TipoNiAdvogado != 1 || Valor.size() <= 60;
}

bool TCampo::ER_NI_Nome_Obrigatorio()
{
    const QString &ni = Estado().NiAdvogado;
    if (ni.isEmpty() && !Valor.isEmpty()) {
        SetMensagem(V::ER_NI_Nome_Obrigatorio,
                    QStringLiteral("CPF/CNPJ obrigatório quando o nome do advogado for informado"));
        // What is missing is the number, so the name is not logged as the faulty value.
        ValorLog.clear();
        return false;
    }
    if (!ni.isEmpty() && Valor.isEmpty()) {
        SetMensagem(V::ER_NI_Nome_Obrigatorio,
                    QStringLiteral("Nome obrigatório quando CPF/CNPJ do advogado for informado"));
        return false;
    }
    return true;
}

bool TCampo::RN_Declarante_PJ_Beneficiario_PJ_Valida()
{
    return Estado().TipoDeclarante != 1 || Valor.isEmpty();
}

bool TCampo::RN_Dependente_Igual_Titular_Plano()
{
    return Valor.isEmpty() || Valor != Estado().TitularAtual;
}

bool TCampo::RN_Tipo_de_Rendimento_valido260()
{
    Estado().ValorRemessa.tipoRendimento = Valor;
    // The value "260" needs the olympic indicator. The income type is stored before the test, so
    // it is there even when refused.
    return Valor != QLatin1String("260") || Estado().IndOlimpiada;
}

bool TCampo::ER_Data_do_Laudo_indevido()
{
    const TArquivoDados &e = Estado();
    // Logs the whole value instead of the first 15 characters that Valida put there.
    ValorLog = Valor;
    Argumentos = e.CodigoReceitaAtual;
    // A date is accepted while no revenue code is known. With a code, the declarant must not be of
    // type 1, and either the code is exempt for illness or an RRA block has begun.
    return Valor.isEmpty() || e.CodigoReceitaAtual.isEmpty() ||
           (e.TipoDeclarante != 1 && (e.CodigoReceita.GetIsentoMolestia() || e.BlocoRraIniciado));
}

bool TCampo::ER_Tipo_BRPDE()
{
    // Never refuses: it only records the type for the remittance rules. Anything but "1" or "2" is
    // stored as empty, which makes RN_CPF_CNPJ_remessa_valido refuse every filled number.
    Estado().Remessa.tipoBeneficiario =
        Valor == QLatin1String("1") || Valor == QLatin1String("2") ? Valor : QString();
    return true;
}

bool TCampo::RN_CPF_CNPJ_remessa_valido()
{
    if (Valor.isEmpty())
        return true;
    TLinhaRemessa &remessa = Estado().Remessa;
    const bool pessoa = remessa.tipoBeneficiario == QLatin1String("1");
    const bool empresa = remessa.tipoBeneficiario == QLatin1String("2");
    const bool valido = (pessoa && TNi::ValidaCpf(Valor, false) == 0) ||
                        (empresa && TNi::ValidaCnpj(Valor, false, false) == 0);
    // Only a valid number is stored; a refused one leaves the remittance with the number and
    // letter it had.
    if (valido) {
        remessa.ni = Valor;
        remessa.inPfPj = pessoa ? QStringLiteral("F") : QStringLiteral("J");
    }
    return valido;
}

bool TCampo::RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida()
{
    return Estado().Remessa.tipoBeneficiario != QLatin1String("1") || Valor.isEmpty();
}

bool TCampo::RN_Fonte_Pagadora_valida()
{
    const TArquivoDados &e = Estado();
    // The relation is looked up only for a company, and without a query object there is nothing to
    // ask, so the field passes.
    if (e.Remessa.tipoBeneficiario != QLatin1String("2") || Valor.isEmpty() || !e.ConsultaRemessa)
        return true;
    return e.ConsultaRemessa->ExisteRelacao(Valor);
}

uint16_t TCampo::VerificaTipoRendimento()
{
    TArquivoDados &e = Estado();
    e.ValorRemessa.tipoRendimento = Valor;
    // Zero means no finding, so both income type rules pass when there is no query object.
    if (!e.ConsultaRemessa)
        return 0;
    return ValidaTipoRendimentoRemessa(e.ValorRemessa, e.Remessa, *e.ConsultaRemessa, e.Declaracao());
}

bool TCampo::RN_Tipo_de_Rendimento_valido()
{
    // The code's finding is the next rule's, the olympic one RN_Tipo_de_Rendimento_valido260's.
    CodigoErro = VerificaTipoRendimento();
    return CodigoErro == 0 || CodigoErro == TipoRendimentoCodigo || CodigoErro == TipoRendimentoSoOlimpiada;
}

bool TCampo::RN_Tipo_de_Rendimento_Valido_Para_Codigo()
{
    // The check is run again instead of trusting the CodigoErro of another rule. A result of 318
    // passes RN_Tipo_de_Rendimento_valido and fails here, so it is reported once.
    CodigoErro = VerificaTipoRendimento();
    return CodigoErro != TipoRendimentoCodigo;
}
