/*
 * Judges one line against the fields and rules of its record type. Valida copies the line's tokens
 * into the fields, checks them and then runs the rules; a failed field of class 2 goes to the
 * spool instead of failing the record. The sequence rules compare the record's type with what two
 * shared instances, TArquivoDados and TRegrasAnalisador, hold about the lines before, so records
 * must be judged in file order with that state kept up to date between them. Several rules leave
 * the details of a failure in Argumentos.
 */
#include "layouts/Registro.h"

#include "layouts/ArquivoDados.h"
#include "layouts/RegrasAnalisador.h"

using V = TValidadorAnalise;
using T = TTipoRegistro;

namespace {
TArquivoDados &Estado()
{
    return TArquivoDados::ObtemInstancia();
}

TRegrasAnalisador &Contexto()
{
    return TRegrasAnalisador::ObtemInstancia();
}

// Both ends count. The test rests on the order of the types in TTipoRegistro: a type added or
// moved between two ends changes what the rules below accept.
bool Entre(T tipo, T de, T ate)
{
    return Ordinal(tipo) >= Ordinal(de) && Ordinal(tipo) <= Ordinal(ate);
}

bool Um(T tipo, std::initializer_list<T> tipos)
{
    for (T t : tipos)
        if (t == tipo)
            return true;
    return false;
}

const QString CampoDesconhecido = QStringLiteral(" Campo: XXXXX");
} // namespace

TRegistro::TRegistro(TTFlagCampo &flagCampo) : m_flagCampo(flagCampo)
{
    // Added to every record, whatever its type. TabelaRegistro also binds operations for many
    // rules that are not in this list.
    AdicionaRegras({"ER_NumerodeCamposRegistro", "ER_FaseInf", "ER_RegistroAnterior", "ER_RegistroPai",
                    "ER_Fases", "ER_CodigoReceitaExisteAno", "ER_CodigoReceita"});
}

const TRegras::TabelaOperacoes &TRegistro::Operacoes() const
{
    static const TabelaOperacoes tabela = TabelaRegistro();
    return tabela;
}

// Starts from the generic table and replaces the entry at each rule's own index, so a rule not
// named here keeps its generic operation. The order of the lines below does not matter.
TRegras::TabelaOperacoes TRegistro::TabelaRegistro()
{
    TabelaOperacoes t = TabelaGenerica();
    auto poe = [&t](V regra, Operacao op) { t[static_cast<size_t>(regra)] = op; };
    using R = TRegistro;
    poe(V::ER_NumerodeCamposRegistro, Chama<R, &R::ER_NumerodeCamposRegistro>);
    poe(V::ER_FaseInf, Chama<R, &R::ER_FaseInf>);
    poe(V::ER_RegistroAnterior, Chama<R, &R::ER_RegistroAnterior>);
    poe(V::ER_RegistroPai, Chama<R, &R::ER_RegistroPai>);
    poe(V::ER_Fases, Chama<R, &R::ER_Fases>);
    poe(V::ER_CodigoReceitaExisteAno, Chama<R, &R::ER_CodigoReceitaExisteAno>);
    poe(V::ER_CodigoReceita, Chama<R, &R::ER_CodigoReceita>);
    poe(V::Er_OrdemCodRet, Chama<R, &R::Er_OrdemCodRet>);
    poe(V::ER_OrdemFCI, Chama<R, &R::ER_OrdemFCI>);
    poe(V::ER_OrdemProc, Chama<R, &R::ER_OrdemProc>);
    poe(V::ER_OrdemBenefFci, Chama<R, &R::ER_OrdemBenefFci>);
    poe(V::ER_OrdemBenefProc, Chama<R, &R::ER_OrdemBenefProc>);
    poe(V::ER_OrdemBenefDec, Chama<R, &R::ER_OrdemBenefDec>);
    poe(V::ER_OrdemRemessa, Chama<R, &R::ER_OrdemRemessa>);
    poe(V::ER_OrdemValorRemessa, Chama<R, &R::ER_OrdemValorRemessa>);
    poe(V::ER_OrdemOPSE, Chama<R, &R::ER_OrdemOPSE>);
    poe(V::ER_OrdemTPSE, Chama<R, &R::ER_OrdemTPSE>);
    poe(V::ER_OrdemDTPSE, Chama<R, &R::ER_OrdemDTPSE>);
    poe(V::ER_Declarante_flag_fc, Chama<R, &R::ER_Declarante_flag_fc>);
    poe(V::ER_Declarante_flag_pse, Chama<R, &R::ER_Declarante_flag_pse>);
    poe(V::ER_Declarante_flag_nao_Residentes, Chama<R, &R::ER_Declarante_flag_nao_Residentes>);
    poe(V::ER_Declarante_flag_processo, Chama<R, &R::ER_Declarante_flag_processo>);
    poe(V::ER_CodretValores, Chama<R, &R::ER_CodretValores>);
    poe(V::ER_CodretValores13, Chama<R, &R::ER_CodretValores13>);
    poe(V::ER_ValoresNaoNulosMensais, Chama<R, &R::ER_ValoresNaoNulosMensais>);
    poe(V::ER_CodretPF, Chama<R, &R::ER_CodretPF>);
    poe(V::ER_CodretPJ, Chama<R, &R::ER_CodretPJ>);
    poe(V::ER_TamanhoNiAdvogado, Chama<R, &R::ER_TamanhoNiAdvogado>);
    poe(V::ER_TamanhoNomeAdvogado, Chama<R, &R::Sempre>);
    poe(V::RN_Declaracao_Extincao_Valido, Chama<R, &R::Sempre>);
    poe(V::ER_MemoriaRegistro, Chama<R, &R::ER_MemoriaRegistro>);
    poe(V::ER_JaExisteTitular, Chama<R, &R::ER_JaExisteTitular>);
    poe(V::RN_FIMZELM, Chama<R, &R::RN_FIMZELM>);
    poe(V::RN_Fundo_ou_clube_de_investimento_valido, Chama<R, &R::RN_Fundo_ou_clube_de_investimento_valido>);
    poe(V::RN_FCI_Diferente_Declarante, Chama<R, &R::RN_FCI_Diferente_Declarante>);
    poe(V::RN_Beneficiario_FCI_Diferente_FC, Chama<R, &R::RN_Beneficiario_FCI_Diferente_FC>);
    poe(V::RN_Socio_ostensivo_valido, Chama<R, &R::RN_Socio_ostensivo_valido>);
    poe(V::RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida,
        Chama<R, &R::RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida>);
    poe(V::RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida,
        Chama<R, &R::RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida>);
    poe(V::RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido,
        Chama<R, &R::RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido>);
    poe(V::RN_Beneficiario_Pessoa_Fisica_Valido, Chama<R, &R::RN_Beneficiario_Pessoa_Fisica_Valido>);
    poe(V::RN_Beneficiario_Pessoa_Juridica_Valido, Chama<R, &R::RN_Beneficiario_Pessoa_Juridica_Valido>);
    poe(V::RN_Beneficiario_Juridico_13_Valido, Chama<R, &R::RN_Beneficiario_Juridico_13_Valido>);
    poe(V::RN_Tipo_Evento_Valido, Chama<R, &R::RN_Tipo_Evento_Valido>);
    poe(V::RN_Registro_Unico, Chama<R, &R::RN_Registro_Unico>);
    poe(V::RN_Registro_Unico_Por_Pai, Chama<R, &R::RN_Registro_Unico_Por_Pai>);
    poe(V::RN_Registro_INF_Valido, Chama<R, &R::RN_Registro_INF_Valido>);
    poe(V::RN_Benificiario_INF_nao_duplicado, Chama<R, &R::RN_Benificiario_INF_nao_duplicado>);
    poe(V::RN_Ordem_benificiario_INF_valida, Chama<R, &R::RN_Ordem_benificiario_INF_valida>);
    poe(V::RN_Olimpiada_valida, Chama<R, &R::RN_Olimpiada_valida>);
    poe(V::RN_Forma_de_tributacao_valido, Chama<R, &R::RN_Forma_de_tributacao_valido>);
    poe(V::RN_CPF_nao_informado_dependente, Chama<R, &R::RN_CPF_nao_informado_dependente>);
    poe(V::RN_Declarante_PJ, Chama<R, &R::RN_Declarante_PJ>);
    poe(V::RN_Valor_apos_encerramento, Chama<R, &R::RN_Valor_apos_encerramento>);
    return t;
}

// The label is made once per type. Valida copies it, which shares the text, and can then tell by
// isSharedWith that a field already has it without comparing characters.
void TRegistro::SetTipo(TTipoRegistro tipo)
{
    m_tipo = tipo;
    m_identificador = NomeTipoRegistro(tipo);
    m_rotulo = QStringLiteral(" Registro: ") + m_identificador;
}

// Gives an empty text when no line is set or the line is too short, so a rule may ask for a field
// without checking first.
const QString &TRegistro::Campo(qsizetype n) const
{
    static const QString vazio;
    return Linha ? Linha->GetCampo(n) : vazio;
}

void TRegistro::MarcaCampoLog(const QString &valor, const QString &rotuloCampo)
{
    ValorLog = valor;
    RotuloCampo = rotuloCampo;
}

// Linha must be set. A failed field outside class 2 ends the check at once, before the rules run,
// and leaves the record's own label in place; a failed rule ends with the unknown marks in both
// labels.
bool TRegistro::Valida()
{
    m_flagCampo.LimpaCamposInvalidos();
    bool ok = true;
    // GetQuantidadeCampos leaves out the identifier, which m_quantidadeCampos counts: A|x|y| gives
    // 2 + 1 = 3. When the two differ the fields are not checked, since values could land in the
    // wrong ones, and ER_NumerodeCamposRegistro fails on the same test.
    if (Linha->GetQuantidadeCampos() + 1 == m_quantidadeCampos) {
        RotuloRegistro = m_rotulo;
        RotuloCampo = CampoDesconhecido;
        // The expected count may exceed the fields created; the smaller one keeps GetCampo within
        // those that exist.
        const qsizetype quantidade = qMin<qsizetype>(m_quantidadeCampos, QuantidadeCamposCriados());
        for (qsizetype i = 0; i < quantidade; ++i) {
            TCampo &campo = GetCampo(i);
            campo.Valor = Linha->GetCampo(i);
            // Nearly always the label it already holds.
            if (!campo.RotuloRegistro.isSharedWith(RotuloRegistro))
                campo.RotuloRegistro = RotuloRegistro;
            // Counted from 1, while the spool takes the index from 0: the second field is "2" here
            // and 1 there.
            if (campo.Numero.isEmpty())
                campo.Numero = QString::number(i + 1);
            if (campo.Valida())
                continue;
            if (campo.EClasse2()) {
                // The record can still pass. The list stays current until the next Valida clears
                // it, so GravaLinha has to store it before then.
                m_flagCampo.AdicionaCampoInvalido(static_cast<int>(i));
                continue;
            }
            MarcaInvalido();
            ok = false;
            break;
        }
    }
    if (!ok)
        return false;
    ExecutaRegras();
    if (!Valido) {
        RotuloRegistro = QStringLiteral(" Registro: XXXXX");
        RotuloCampo = CampoDesconhecido;
    }
    return Valido;
}

// Sequence, nesting and blocks.

bool TRegistro::ER_NumerodeCamposRegistro()
{
    const QString &identificador = Campo(0);
    // An identifier other than this type's name is shown as it was read, cut to 16 characters.
    RotuloRegistro =
        identificador == m_identificador ? m_rotulo : QStringLiteral(" Registro: ") + identificador.left(16);
    RotuloCampo = CampoDesconhecido;
    return Linha->GetQuantidadeCampos() + 1 == m_quantidadeCampos;
}

// Once InfLido is set, just INF and FIMZELM may follow. Another record fails and also calls
// Interrompe on the shared state.
bool TRegistro::ER_FaseInf()
{
    const QString &identificador = Campo(0);
    if (!Estado().InfLido || identificador == QLatin1String("FIMZELM") ||
        identificador == QLatin1String("INF"))
        return true;
    Estado().Interrompe();
    return false;
}

// Compares the record with the last type held for each of three levels: a TPSE, for instance,
// needs OPSE as the last of level 2, and a DTPSE needs TPSE as the last of level 3.
bool TRegistro::ER_RegistroAnterior()
{
    const TArquivoDados &e = Estado();
    // Always answers false, so that after || it fills Argumentos with the expected types just when
    // the test fails.
    auto falha = [this](const char *esperados) {
        Argumentos = QString::fromLatin1(esperados);
        return false;
    };
    const T n1 = e.UltimoNivel1;
    const T n2 = e.UltimoNivel2;
    const T n3 = e.UltimoNivel3;
    switch (m_tipo) {
    case T::IDREC:
        return Um(n1, {T::DECPF, T::DECPJ, T::FCI, T::PROC, T::RRA}) || falha("DECPF, DECPJ, FCI, PROC, RRA");
    case T::BPFDEC:
    case T::BPFPROC:
    case T::BPFRRA:
        // Set before the test, so a beneficiary out of place leaves the mark too.
        Contexto().TemBeneficiarioPF = true;
        return n2 == T::IDREC || falha("IDREC");
    case T::BPJDEC:
    case T::BPFFCI:
    case T::BPJFCI:
    case T::BPJPROC:
        return n2 == T::IDREC || falha("IDREC");
    case T::FCI:
    case T::PROC:
        // Other types at level 1 pass, an earlier FCI or PROC included, so one such block can
        // follow another.
        return n1 != T::DECPF || falha("DECPJ");
    // The RRA values belong to an RRA beneficiary and nowhere else.
    case T::DAJUD:
    case T::QTMESES:
        return n3 == T::BPFRRA || falha("BPFRRA");
    case T::RTRT:
    case T::RTPO:
    case T::RTPA:
    case T::RTIRF:
    case T::RIP65:
        return Um(n3, {T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC, T::BPFRRA}) ||
               falha("BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC, BPFRRA");
    case T::RIMOG:
        return Um(n3, {T::BPFDEC, T::BPFFCI, T::BPFPROC, T::BPFRRA}) ||
               falha("BPFDEC, BPFFCI, BPFPROC, BPFRRA");
    case T::RIL96:
    case T::RIPTS:
    case T::RIO:
        return Um(n3, {T::BPFDEC, T::BPFFCI}) || falha("BPFDEC, BPFFCI");
    case T::OPSE:
        return n1 == T::PSE || falha("PSE");
    case T::TPSE:
        return n2 == T::OPSE || falha("OPSE");
    case T::DTPSE:
        return n3 == T::TPSE || falha("TPSE");
    case T::BRPDE:
        return n2 == T::RPDE || falha("RPDE");
    case T::VRPDE:
        return n3 == T::BRPDE || falha("BRPDE");
    default:
        // A type with a case above never gets here, even if it lies in the range. BPFRRA is not
        // among these parents: an RTPP after it fails, while an RTRT passes. Types outside the
        // range pass unchecked.
        if (Entre(m_tipo, T::RTPP, T::RICAP))
            return Um(n3, {T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC}) ||
                   falha("BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC");
        return true;
    }
}

// Where ER_RegistroAnterior looks at the last record of a level, this asks Visto about the parent
// and, for most types tested, about the type in UltimoBloco too. A failure puts LinhaRejeitada in
// Argumentos; a type without a test passes.
bool TRegistro::ER_RegistroPai()
{
    const TRegrasAnalisador &c = Contexto();
    const T bloco = c.UltimoBloco;
    bool passa = true;
    if (m_tipo == T::IDREC) {
        passa = c.Visto(bloco);
    } else if (Um(m_tipo, {T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC})) {
        passa = c.Visto(T::IDREC) && c.Visto(bloco);
    } else if (Entre(m_tipo, T::RTRT, T::RIMOG) || Entre(m_tipo, T::RIL96, T::RIO)) {
        // Value records occur under several beneficiaries, so the block decides which must have
        // been seen, and one of the two kinds is enough: in an FCI block, BPFFCI or BPJFCI. A
        // block without a case passes.
        switch (bloco) {
        case T::RZELM:
            passa = c.Visto(T::RZELM) && (c.Visto(T::BPFDEC) || c.Visto(T::BPJDEC));
            break;
        case T::FCI:
            passa = c.Visto(T::FCI) && (c.Visto(T::BPFFCI) || c.Visto(T::BPJFCI));
            break;
        case T::PROC:
            passa = c.Visto(T::PROC) && (c.Visto(T::BPFPROC) || c.Visto(T::BPJPROC));
            break;
        case T::RPDE:
            passa = c.Visto(T::RPDE) && c.Visto(T::BRPDE);
            break;
        default:
            break;
        }
    } else {
        // Here the parent is fixed by type: a DTPSE in a PSE block needs both TPSE and PSE seen. A
        // type not in the table keeps passa true.
        const struct
        {
            T tipo;
            T pai;
        } pais[] = {{T::OPSE, T::PSE},
                    {T::TPSE, T::OPSE},
                    {T::DTPSE, T::TPSE},
                    {T::BRPDE, T::RPDE},
                    {T::VRPDE, T::BRPDE}};
        for (const auto &p : pais)
            if (p.tipo == m_tipo)
                passa = c.Visto(p.pai) && c.Visto(bloco);
    }
    if (!passa)
        Argumentos = QString::number(Estado().LinhaRejeitada);
    return passa;
}

// Checks that the record fits the block being read. As the cases show, BlocoAtual is 0 for the
// declarant's beneficiaries, 1 for a process, 2 for a fund, 3 for remittances abroad, 4 for the
// health plan and 5 for RRA. Records such as FCI and PSE test a flag of their own block instead.
bool TRegistro::ER_Fases()
{
    const TArquivoDados &e = Estado();
    bool passa = true;
    const char *palavras = "";
    switch (m_tipo) {
    case T::DECPF:
    case T::DECPJ:
        // DeclaranteLido must still be false while the first declarant is judged, so it may be set
        // only after this rule; a second declarant then fails.
        passa = !e.DeclaranteLido;
        palavras = "Declarante";
        break;
    case T::BPFDEC:
    case T::BPJDEC:
        passa = e.BlocoAtual == 0;
        palavras = "Beneficiário de Declarante";
        break;
    case T::FCI:
        // Here the order is the reverse: the flag must already be set when the rule runs, or the
        // first FCI would fail. PROC, PSE and RPDE depend on theirs in the same way.
        passa = e.BlocoFundoIniciado;
        palavras = "Fundo ou Clube";
        break;
    case T::BPFFCI:
    case T::BPJFCI:
        passa = e.BlocoAtual == 2;
        palavras = "beneficiário de Fundo ou Clube";
        break;
    case T::PROC:
        passa = e.BlocoProcessoIniciado;
        palavras = "Processo";
        break;
    case T::BPFPROC:
    case T::BPJPROC:
        passa = e.BlocoAtual == 1;
        palavras = "beneficiário de Processo";
        break;
    case T::BPFRRA:
        passa = e.BlocoAtual == 5;
        palavras = "beneficiário de RRA";
        break;
    case T::PSE:
        passa = e.BlocoPlanoSaudeIniciado;
        palavras = "Plano Privado de Assistência a Saúde";
        break;
    case T::OPSE:
    case T::TPSE:
    case T::DTPSE:
        passa = e.BlocoAtual == 4;
        palavras = "operadora, titular e dependente de Plano Privado de Assistência a Saúde";
        break;
    case T::RPDE:
        passa = e.BlocoExteriorIniciado;
        palavras = "Remessa ao Exterior";
        break;
    case T::BRPDE:
    case T::VRPDE:
        passa = e.BlocoAtual == 3;
        palavras = "beneficiário e valores de Remessa ao Exeterior";
        break;
    default:
        break;
    }
    // The words hold accented letters, hence fromUtf8, where ER_RegistroAnterior can use
    // fromLatin1 for its plain type names.
    if (!passa)
        Argumentos = QString::fromUtf8(palavras);
    return passa;
}
