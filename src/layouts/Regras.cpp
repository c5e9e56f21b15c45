/*
 * Holds the general rules that test a single text in Valor and the engine that runs a list of
 * rules over a record or field. A table indexed by rule links each enum value to its method, and
 * an empty slot means that the class does not implement the rule. TPrimitivo collects rules while
 * the layout is built and runs them in that order; a failure is written to the log and counted as
 * a warning or an error. Results travel in shared members: CodigoErro, Argumentos, the log labels
 * and the message text kept for each rule, so a rule has to set its text before the failure is
 * logged.
 */
#include "layouts/Regras.h"

#include "domain/anexos/RegistroAns.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/CatalogoMensagens.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Email.h"
#include "domain/valores/NaturezaRra.h"
#include "domain/valores/Ni.h"
#include "domain/valores/NomeContribuinte.h"
#include "domain/valores/NumeroRecibo.h"
#include "domain/verificacao/VerificaAnexos.h"
#include "layouts/ArquivoDados.h"

#include <QDate>

using V = TValidadorAnalise;

namespace {
// The finding that separates the two revenue code rules: one ignores it, the other reports nothing
// else.
constexpr uint16_t CodigoReceitaPais = 317;

size_t Indice(TValidadorAnalise regra)
{
    return static_cast<size_t>(regra);
}

TArquivoDados &Estado()
{
    return TArquivoDados::ObtemInstancia();
}

// Accepts only the ASCII digits. An empty text passes, so callers must treat emptiness themselves.
bool SoDigitos(const QString &texto)
{
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A YYYYMMDD text read as day/month/year from its characters 7-8, 5-6 and
// 1-4; the cuts are clamped to the text.
bool ConverteData(const QString &valor)
{
    bool okDia = false;
    bool okMes = false;
    bool okAno = false;
    const int dia = valor.mid(6, 2).toInt(&okDia);
    const int mes = valor.mid(4, 2).toInt(&okMes);
    const int ano = valor.left(4).toInt(&okAno);
    // A short text yields an empty part, whose conversion fails. QDate then refuses days that do
    // not exist: 20160229 is accepted, 20150229 is not.
    return okDia && okMes && okAno && QDate(ano, mes, dia).isValid();
}
} // namespace

bool TRegras::Implementa(TValidadorAnalise regra) const
{
    return Operacoes()[Indice(regra)] != nullptr;
}

bool TRegras::ValidadorAusente(TValidadorAnalise regra)
{
    MostraMensagem(QStringLiteral("Erro. Validador não implementado nesta classe ") +
                       TListaValidadores::Nome(regra) + QLatin1Char(' ') + NomeClasse(),
                   TErro::Erro, TErro::BotoesOk, 0);
    // Lets ExecutaRegras tell a missing rule from a failed one, so that it is neither logged nor
    // counted against the line.
    ValidadorPresente = false;
    return false;
}

const TRegras::TabelaOperacoes &TRegras::Operacoes() const
{
    // Built on the first call and shared by the objects that use this table; a derived class
    // supplies its own by overriding the method.
    static const TabelaOperacoes tabela = TabelaGenerica();
    return tabela;
}

TRegras::TabelaOperacoes TRegras::TabelaGenerica()
{
    // The slots start as null. A new rule method must be entered below, or Implementa answers
    // false for it.
    TabelaOperacoes t{};
    auto poe = [&t](V regra, Operacao op) { t[Indice(regra)] = op; };
    poe(V::Max_Erros_Avisos, Chama<TRegras, &TRegras::Max_Erros_Avisos>);
    poe(V::RN_Data_de_Evento_Valida, Chama<TRegras, &TRegras::RN_Data_de_Evento_Valida>);
    poe(V::RN_CPF_valido, Chama<TRegras, &TRegras::RN_CPF_valido>);
    poe(V::RN_CPF_valido_ou_branco, Chama<TRegras, &TRegras::RN_CPF_valido_ou_branco>);
    poe(V::RN_CNPJ_valido, Chama<TRegras, &TRegras::RN_CNPJ_valido>);
    poe(V::RN_Nome_valido, Chama<TRegras, &TRegras::RN_Nome_valido>);
    poe(V::RN_Nome_empresarial_valido, Chama<TRegras, &TRegras::RN_Nome_empresarial_valido>);
    poe(V::RN_Correio_eletronico_valido, Chama<TRegras, &TRegras::RN_Correio_eletronico_valido>);
    poe(V::RN_Declaracao_situacao_especial_valida,
        Chama<TRegras, &TRegras::RN_Declaracao_situacao_especial_valida>);
    poe(V::RN_Declaracao_situacao_normal_valida,
        Chama<TRegras, &TRegras::RN_Declaracao_situacao_normal_valida>);
    poe(V::RN_Numero_do_Recibo_Valido, Chama<TRegras, &TRegras::RN_Numero_do_Recibo_Valido>);
    poe(V::RN_Data_do_Laudo_Valida, Chama<TRegras, &TRegras::RN_Data_do_Laudo_Valida>);
    poe(V::ER_Data_Inferior_do_Laudo_Valida, Chama<TRegras, &TRegras::ER_Data_Inferior_do_Laudo_Valida>);
    poe(V::Er_Data_Valida, Chama<TRegras, &TRegras::Er_Data_Valida>);
    poe(V::RN_Data_Pagamento_valida, Chama<TRegras, &TRegras::RN_Data_Pagamento_valida>);
    poe(V::ER_Data_Nascimento_Valida, Chama<TRegras, &TRegras::ER_Data_Nascimento_Valida>);
    poe(V::ER_Data_Nascimento_Valida_Intervalo,
        Chama<TRegras, &TRegras::ER_Data_Nascimento_Valida_Intervalo>);
    poe(V::RN_Numero_do_Processo_Valido, Chama<TRegras, &TRegras::RN_Numero_do_Processo_Valido>);
    poe(V::RN_Numero_do_Processo_Valido_RRA, Chama<TRegras, &TRegras::RN_Numero_do_Processo_Valido_RRA>);
    poe(V::RN_Valor_pago_Titular_valido, Chama<TRegras, &TRegras::RN_Valor_pago_Titular_valido>);
    poe(V::RN_Relacao_dependencia_valida, Chama<TRegras, &TRegras::RN_Relacao_dependencia_valida>);
    poe(V::RN_Tipo_Advogado, Chama<TRegras, &TRegras::RN_Tipo_Advogado>);
    poe(V::ER_ExisteBeneficiarioInf, Chama<TRegras, &TRegras::ER_ExisteBeneficiarioInf>);
    poe(V::ER_ExisteRemessa, Chama<TRegras, &TRegras::ER_ExisteRemessa>);
    poe(V::ER_Registro_Inf_Branco, Chama<TRegras, &TRegras::ER_Registro_Inf_Branco>);
    poe(V::RN_Nome_remessa_valido, Chama<TRegras, &TRegras::RN_Nome_remessa_valido>);
    poe(V::RN_NIF_caracter_valido, Chama<TRegras, &TRegras::RN_NIF_caracter_valido>);
    poe(V::RN_Telefone_valido, Chama<TRegras, &TRegras::RN_Telefone_valido>);
    poe(V::ER_Natureza_RRA_Valida, Chama<TRegras, &TRegras::ER_Natureza_RRA_Valida>);
    poe(V::RN_Codigo_de_pais_valido, Chama<TRegras, &TRegras::RN_Codigo_de_pais_valido>);
    poe(V::RN_Codigo_Receita_Valido, Chama<TRegras, &TRegras::RN_Codigo_Receita_Valido>);
    poe(V::RN_Codigo_Receita_Valido_Para_Pais, Chama<TRegras, &TRegras::RN_Codigo_Receita_Valido_Para_Pais>);
    poe(V::RN_Registro_ANS_valido, Chama<TRegras, &TRegras::RN_Registro_ANS_valido>);
    return t;
}

bool TRegras::Max_Erros_Avisos()
{
    // Reaching the limit already fails; the reason for the interruption is stored in the state as
    // well as returned as a failure.
    if (Estado().Erros() < TArquivoDados::LimiteErros)
        return true;
    Estado().SetMotivoInterrupcao(2);
    return false;
}

bool TRegras::RN_Data_de_Evento_Valida()
{
    const QString &ano = Estado().AnoCalendario;
    // Compares texts of the form YYYYMMDD, which sort like dates. For 2015 the value must be above
    // 20150000 and at most 20151231; whether the day exists is not tested here.
    return Valor.isEmpty() || (ano + QLatin1String("0000") < Valor && Valor <= ano + QLatin1String("1231"));
}

bool TRegras::RN_CPF_valido()
{
    CodigoErro = TNi::ValidaCpf(Valor, false);
    return CodigoErro == 0;
}

bool TRegras::RN_CPF_valido_ou_branco()
{
    // A blank value returns before CodigoErro is touched, so the code of an earlier check may
    // still be there.
    if (Valor.trimmed().isEmpty())
        return true;
    return RN_CPF_valido();
}

bool TRegras::RN_CNPJ_valido()
{
    CodigoErro = TNi::ValidaCnpj(Valor, false, false);
    if (CodigoErro == 0)
        return true;
    // The text is set on each failure, because an empty field and an invalid number share this
    // rule but not their message.
    TListaValidadores::SetMensagem(V::RN_CNPJ_valido,
                                   Valor.isEmpty() ? QStringLiteral("Campo obrigatório e não informado")
                                                   : CatalogoMensagens::Texto(36));
    return false;
}

bool TRegras::RN_Nome_valido()
{
    // ValidaNome gets a copy, so Valor stays as read whatever is done to the argument.
    QString nome = Valor;
    CodigoErro = TNomeContribuinte::ValidaNome(nome, tniCpf, false);
    return CodigoErro == 0;
}

bool TRegras::RN_Nome_empresarial_valido()
{
    QString nome = Valor;
    CodigoErro = TNomeContribuinte::ValidaNome(nome, tniCnpj, false);
    return CodigoErro == 0;
}

bool TRegras::RN_Correio_eletronico_valido()
{
    TEmail email;
    email.SetOpcional(true);
    CodigoErro = email.ValidaEmail(Valor.trimmed());
    return CodigoErro == 0;
}

bool TRegras::RN_Declaracao_situacao_especial_valida()
{
    // S is accepted only under layout 6; other values pass under every layout.
    return Valor.toUpper() != QLatin1String("S") || Estado().VersaoLeiaute == 6;
}

bool TRegras::RN_Declaracao_situacao_normal_valida()
{
    // N is accepted only up to calendar year 2015, compared as text, which works because the years
    // have four digits.
    return Valor.toUpper() != QLatin1String("N") || Estado().AnoCalendario <= QLatin1String("2015");
}

bool TRegras::RN_Numero_do_Recibo_Valido()
{
    const QString recibo = Valor.trimmed();
    // The length and digit tests come first, so TNumeroRecibo::Valida sees only texts of twelve
    // digits.
    return recibo.isEmpty() ||
           (recibo.size() == 12 && SoDigitos(recibo) && TNumeroRecibo::Valida(recibo) == 0);
}

bool TRegras::RN_Data_do_Laudo_Valida()
{
    // Sets only the upper limit, the end of the calendar year; ER_Data_Inferior_do_Laudo_Valida
    // sets the lower one.
    return Valor.isEmpty() || Valor <= Estado().AnoCalendario + QLatin1String("1231");
}

bool TRegras::ER_Data_Inferior_do_Laudo_Valida()
{
    return Valor.isEmpty() || Valor >= QLatin1String("18991231");
}

bool TRegras::Er_Data_Valida()
{
    // The digit test also stops texts such as "2015+1+1", whose parts toInt would accept with
    // their signs.
    return SoDigitos(Valor) && (Valor.isEmpty() || ConverteData(Valor));
}

bool TRegras::RN_Data_Pagamento_valida()
{
    return Valor.isEmpty() || (ConverteData(Valor) && Valor.left(4) == Estado().AnoCalendario);
}

// Looks for 29 February in a common year and for parts that are not numbers; other impossible days
// pass here and are caught by the interval rule.
bool TRegras::ER_Data_Nascimento_Valida()
{
    const QString dia = Valor.mid(6, 2);
    const QString mes = Valor.mid(4, 2);
    const QString ano = Valor.left(4);
    if (dia.isEmpty() && mes.isEmpty() && ano.isEmpty())
        return true;
    bool okDia = false;
    bool okMes = false;
    bool okAno = false;
    dia.toInt(&okDia);
    mes.toInt(&okMes);
    const int a = ano.toInt(&okAno);
    if (!okDia || !okMes || !okAno)
        return false;
    if (dia == QLatin1String("29") && mes == QLatin1String("02"))
        return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
    return true;
}

bool TRegras::ER_Data_Nascimento_Valida_Intervalo()
{
    if (Valor.isEmpty())
        return true;
    // A date the calendar does not have (31 February) is refused as any
    // invalid date; 29 February of a common year is only the warning of
    // ER_Data_Nascimento_Valida.
    static const QString foraDoIntervalo =
        TListaValidadores::GetRegra(V::ER_Data_Nascimento_Valida_Intervalo).Mensagem;
    // 29 February is let through for any year, so that a common year is not reported twice.
    const bool existe = ConverteData(Valor) ||
                        (SoDigitos(Valor) && Valor.size() == 8 && Valor.mid(4) == QLatin1String("0229"));
    // Set on each call, since the text left by the previous date may be the other one.
    TListaValidadores::SetMensagem(V::ER_Data_Nascimento_Valida_Intervalo,
                                   existe ? foraDoIntervalo
                                          : TListaValidadores::GetRegra(V::Er_Data_Valida).Mensagem);
    return existe &&
           (QLatin1String("18510101") <= Valor && Valor <= Estado().AnoCalendario + QLatin1String("1231"));
}

bool TRegras::RN_Numero_do_Processo_Valido()
{
    CodigoErro = TProcesso::ValidaProcesso(Valor, false);
    if (CodigoErro == 0)
        return true;
    TListaValidadores::SetMensagem(V::RN_Numero_do_Processo_Valido, CatalogoMensagens::Texto(CodigoErro));
    return false;
}

bool TRegras::RN_Numero_do_Processo_Valido_RRA()
{
    // Unlike the rule above, it accepts an empty value and leaves both CodigoErro and the rule's
    // message as they were.
    return Valor.isEmpty() || TProcesso::ValidaProcesso(Valor, false) == 0;
}

bool TRegras::RN_Valor_pago_Titular_valido()
{
    return true;
}

bool TRegras::RN_Relacao_dependencia_valida()
{
    static const QStringList codigos{QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("06"),
                                     QStringLiteral("08"), QStringLiteral("10")};
    // The code is compared with its leading zero, so "3" is refused where "03" passes.
    return Valor.isEmpty() || codigos.contains(Valor);
}

bool TRegras::RN_Tipo_Advogado()
{
    // This rule never fails; it runs for its effect, keeping the type for later checks. Values
    // other than 1 and 2, the empty one included, store 0.
    Estado().TipoNiAdvogado = Valor == QLatin1String("1") ? 1 : Valor == QLatin1String("2") ? 2 : 0;
    return true;
}

bool TRegras::ER_ExisteBeneficiarioInf()
{
    return Estado().BeneficiarioInfExiste;
}

bool TRegras::ER_ExisteRemessa()
{
    // The opposite sense of ER_ExisteBeneficiarioInf: here the flag being set is the failure.
    return !Estado().RemessaExiste;
}

bool TRegras::ER_Registro_Inf_Branco()
{
    return !Valor.trimmed().isEmpty();
}

bool TRegras::RN_Nome_remessa_valido()
{
    // A name made only of digits is refused. One mixed with other characters, such as "Rua 7",
    // passes.
    return !Valor.trimmed().isEmpty() && !SoDigitos(Valor);
}

bool TRegras::RN_NIF_caracter_valido()
{
    // Tests ASCII ranges by hand, because QChar's own letter test would also accept accented
    // letters. An empty value passes.
    for (QChar c : Valor) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')))
            return false;
    }
    return true;
}

bool TRegras::RN_Telefone_valido()
{
    // Only the length counts, 8 or 9 characters; the characters themselves are not tested.
    return Valor.isEmpty() || Valor.size() == 8 || Valor.size() == 9;
}

bool TRegras::ER_Natureza_RRA_Valida()
{
    CodigoErro = TNaturezaRra::ValidaNatureza(Valor);
    if (CodigoErro == 0)
        return true;
    TListaValidadores::SetMensagem(V::ER_Natureza_RRA_Valida, CatalogoMensagens::Texto(CodigoErro));
    return false;
}

bool TRegras::RN_Registro_ANS_valido()
{
    CodigoErro = ValidaRegistroAns(Valor);
    if (CodigoErro == 0)
        return true;
    TListaValidadores::SetMensagem(V::RN_Registro_ANS_valido, CatalogoMensagens::Texto(CodigoErro));
    return false;
}

bool TRegras::RN_Codigo_de_pais_valido()
{
    TArquivoDados &e = Estado();
    // Stored before any test, because the revenue code check reads the country from this shared
    // record. The country must therefore be checked first for the same line.
    e.Remessa.cdPais = Valor;
    if (!e.ConsultaRemessa)
        return true;
    bool numero = false;
    const int32_t pais = Valor.toInt(&numero);
    // The lookup is by number, so text that does not convert fails without consulting the cache.
    return numero && e.ConsultaRemessa->PaisEmCache(pais);
}

// The revenue code of the payment abroad: this rule reports every finding
// but the country's, which RN_Codigo_Receita_Valido_Para_Pais reports.
uint16_t TRegras::VerificaCodigoReceitaRemessa()
{
    TArquivoDados &e = Estado();
    // Both revenue code rules pass through here, so each stores the code and repeats the whole
    // check.
    e.ValorRemessa.codigoRetencao = Valor;
    // Without a lookup the check cannot be made, and 0 lets both rules pass.
    if (!e.ConsultaRemessa)
        return 0;
    return ValidaCodigoRetencaoRemessa(e.ValorRemessa, e.Remessa, *e.ConsultaRemessa, e.Declaracao());
}

bool TRegras::RN_Codigo_Receita_Valido()
{
    CodigoErro = VerificaCodigoReceitaRemessa();
    // The country finding passes here with CodigoErro still set; the companion rule logs it, so
    // one cause is not reported twice.
    if (CodigoErro == 0 || CodigoErro == CodigoReceitaPais)
        return true;
    TListaValidadores::SetMensagem(V::RN_Codigo_Receita_Valido, CatalogoMensagens::Texto(CodigoErro));
    return false;
}

bool TRegras::RN_Codigo_Receita_Valido_Para_Pais()
{
    CodigoErro = VerificaCodigoReceitaRemessa();
    if (CodigoErro != CodigoReceitaPais)
        return true;
    TListaValidadores::SetMensagem(V::RN_Codigo_Receita_Valido_Para_Pais,
                                   CatalogoMensagens::Texto(CodigoErro));
    return false;
}

// TPrimitivo

void TPrimitivo::AdicionaRegra(const QString &nome)
{
    const int indice = TListaValidadores::IndiceRegra(nome);
    // A misspelt name or a rule without text stops the building of the layout, instead of
    // surfacing as an empty message when a line fails.
    if (indice < 0 || TListaValidadores::GetRegra(static_cast<V>(indice)).Mensagem.isEmpty())
        throw ETabelaLeiaute(("Validador " + nome + " sem descrição").toStdString());
    AdicionaRegra(static_cast<V>(indice));
}

void TPrimitivo::AdicionaRegra(TValidadorAnalise regra)
{
    if (TListaValidadores::GetRegra(regra).Mensagem.isEmpty())
        throw ETabelaLeiaute(
            ("Validador " + TListaValidadores::Nome(regra) + " sem descrição").toStdString());
    // The limit is tested before adding, so the list holds at most MaximoRegras entries.
    if (m_regras.size() >= MaximoRegras)
        throw ETabelaLeiaute("Problema no tamanho de lista validadores");
    m_regras.push_back(regra);
}

void TPrimitivo::AdicionaRegras(std::initializer_list<const char *> nomes)
{
    for (const char *nome : nomes)
        AdicionaRegra(QString::fromLatin1(nome));
}

void TPrimitivo::SetCategoria(uint8_t categoria)
{
    // Zero means not set. A category other than zero is final, and a second call then throws.
    if (m_categoria != 0)
        throw ETabelaLeiaute("Já setada a categoria para o validador");
    m_categoria = categoria;
}

bool TPrimitivo::ContaAviso(TValidadorAnalise regra) const
{
    // A category set on this object overrides the one each rule carries by itself.
    if (m_categoria != 0)
        return m_categoria == TRegraNegocio::Aviso;
    return TListaValidadores::GetRegra(regra).Categoria == TRegraNegocio::Aviso;
}

// Runs the rules in the order added and stops at the first error. With no category set, a warning
// is logged and counted but the run goes on: if the first rule warns, the second errs and a third
// follows, the log gets two entries, the third rule does not run and the result is false. An empty
// list throws.
bool TPrimitivo::ExecutaRegras()
{
    if (m_regras.empty())
        throw ETabelaLeiaute(("Falta Registrar Validador: " + NomeClasse()).toStdString());
    bool resultado = true;
    for (TValidadorAnalise regra : m_regras) {
        // A rule that the class does not implement returns false as well, so the flag is needed to
        // skip it.
        if (ExecutaValidador(regra) || !ValidadorPresente)
            continue;
        RegistraFalha(regra);
        TArquivoDados &estado = Estado();
        if (ContaAviso(regra)) {
            estado.IncAvisos();
            // When the object itself carries the warning category, the warning falls through to
            // the end: it stops the run and makes the result false.
            if (m_categoria == 0)
                continue;
        } else {
            estado.IncErros();
        }
        resultado = false;
        break;
    }
    Valido = resultado;
    return resultado;
}

// Runs one rule outside the list. Here a warning also clears Valido and returns false, unlike in
// ExecutaRegras without a category.
bool TPrimitivo::ExecutaRegra(TValidadorAnalise regra)
{
    if (ExecutaValidador(regra))
        return true;
    Valido = false;
    RegistraFalha(regra);
    if (ContaAviso(regra))
        Estado().IncAvisos();
    else
        Estado().IncErros();
    return false;
}

void TPrimitivo::SetMensagem(TValidadorAnalise regra, const QString &mensagem)
{
    // The text belongs to the rule and not to this object, so it stays in force for other objects
    // that use the same rule until it is set again.
    TListaValidadores::SetMensagem(regra, mensagem);
}

void TPrimitivo::RegistraFalha(TValidadorAnalise regra)
{
    // Read after the rule has run, so that a text the rule has just set is the one logged.
    const TRegraNegocio &definicao = TListaValidadores::GetRegra(regra);
    TArquivoDados &estado = Estado();
    const QString mensagem = TListaValidadores::PreencheMensagem(definicao.Mensagem, Argumentos);
    const QString numero = QString::number(estado.GetNumeroLinha()).rightJustified(2, QLatin1Char('0'));
    // Shorter labels are padded to 17 characters to keep the log columns aligned; longer ones are
    // not cut.
    if (RotuloRegistro.size() < 17)
        RotuloRegistro = RotuloRegistro.leftJustified(17, QLatin1Char(' '));
    const QString categoria = ContaAviso(regra) ? QStringLiteral("Aviso: ") : QStringLiteral(" Erro: ");
    // Rules that set no value for the log show this filler in its place.
    const QString valor = ValorLog.isEmpty() ? QStringLiteral("XXXXX") : ValorLog;
    estado.EscreveLog(QStringLiteral("Linha: ") + numero + QLatin1Char(' ') + RotuloRegistro +
                      QLatin1Char(' ') + RotuloCampo + QLatin1Char(' ') + QStringLiteral("Valor: ") + valor +
                      QStringLiteral("     ") + categoria + mensagem);
    // Cleared after use, so that a later rule that sets no value does not log this one.
    ValorLog.clear();
}
