/*
 * Stores and reads the holders and dependants of health plans, where a holder hangs on an
 * operator's id and a dependant on a holder's. Writes fill the inputs of a prepared procedure from
 * the object, run it and, for an insertion, read the new id from its outputs. Reads walk a
 * forward-only query once and build an object or a table row from each record. The person's number
 * is sent without its check digits, which are put back on reading, so both directions have to stay
 * in step.
 */
#include "store/PlanoSaudeDAO.h"

#include "domain/valores/Ni.h"
#include "store/TabelaMemoria.h"

namespace {

// The type code written and searched for beside each person's number; it is text, and the list
// readers turn it back into TTipoNi through toInt().
const QString Pf = QStringLiteral("1");

QVariant TextoOuNulo(const QString &texto)
{
    // An invalid QVariant stands for NULL, so an absent relation or birth date is not sent as
    // empty text.
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

} // namespace

// Holders -------------------------------------------------------------------

void TkroTitularPlanoSaudeDAO::DefineEntradas(Procedimento &procedimento,
                                              const TkroTitularPlanoSaude &titular)
{
    // Shared by insertion and update, which is why the holder's own id is not set here. A holder
    // without an operator sends 0 as the operator's id.
    procedimento.defineParametro(QStringLiteral("TPT_TPO_ID"),
                                 titular.PlanoSaude() != nullptr ? titular.PlanoSaude()->Id() : 0);
    procedimento.defineParametro(QStringLiteral("TPT_IN_PF_PJ"), Pf);
    // GetBase() leaves out the check digits; the readers below complete the number with
    // ComDigitos.
    procedimento.defineParametro(QStringLiteral("TPT_NR_PF_PJ"), titular.Titular().GetBase());
    procedimento.defineParametro(QStringLiteral("TPT_VL_PAGO"), titular.ValorPago().GetValor());
    procedimento.defineParametro(QStringLiteral("NM_NM_EMPR"), titular.Titular().Nome().GetTexto());
}

int32_t TkroTitularPlanoSaudeDAO::Inclui(const TkroTitularPlanoSaude &titular)
{
    Procedimento &procedimento = Prepara(m_inclui);
    DefineEntradas(procedimento, titular);
    Grava(procedimento);
    // The output exists only after the procedure has run, so this has to follow Grava.
    return procedimento.saida(QStringLiteral("TPT_ID_R")).inteiro();
}

void TkroTitularPlanoSaudeDAO::Atualiza(const TkroTitularPlanoSaude &titular)
{
    Procedimento &procedimento = Prepara(m_atualiza);
    // The update needs the row's id besides the inputs it shares with the insertion.
    procedimento.defineParametro(QStringLiteral("TPT_ID"), titular.Id());
    DefineEntradas(procedimento, titular);
    Grava(procedimento);
}

void TkroTitularPlanoSaudeDAO::Exclui(const TkroTitularPlanoSaude &titular)
{
    Procedimento &procedimento = Prepara(m_exclui);
    procedimento.defineParametro(QStringLiteral("TPT_ID"), titular.Id());
    // The qualification is needed: this class's own Exclui hides the base overload that takes a
    // procedure.
    TColecaoPlanoSaude::Exclui(procedimento);
}

TListaDe<TkroTitularPlanoSaude> TkroTitularPlanoSaudeDAO::ListaTitulares(TkroPlanoSaude &operadora)
{
    TListaDe<TkroTitularPlanoSaude> lista;
    Consulta consulta(Consulta::Direcao::Unidirecional);
    // When the read does not succeed the caller gets an empty list, which looks the same as an
    // operator without holders.
    if (!Le(consulta, QStringLiteral("SELECT * FROM CONSULT_TITULAR_POR_OPERADORA(?) order by TPT_NR_PF_PJ"),
            {operadora.Id()}))
        return lista;
    for (; !consulta.eof(); consulta.proximo()) {
        auto titular = std::make_unique<TkroTitularPlanoSaude>(&operadora);
        titular->SetId(consulta.campo(QStringLiteral("TPT_ID")).inteiro());
        titular->Titular().SetTipo(
            static_cast<TTipoNi>(consulta.campo(QStringLiteral("TPT_IN_PF_PJ")).texto().toInt()));
        // The tolerant setters are used for the stored number and name, while the type is set
        // before the number.
        titular->Titular().SetNiTolerante(
            TNi::ComDigitos(consulta.campo(QStringLiteral("TPT_NR_PF_PJ")).texto()));
        titular->Titular().Nome().SetTextoTolerante(consulta.campo(QStringLiteral("NM_NM_EMPR")).texto());
        titular->ValorPago().SetValor(consulta.campo(QStringLiteral("TPT_VL_PAGO")).dinheiro());
        // This comes after the fields are filled, so a holder just loaded starts out as unchanged.
        titular->Titular().SetAlterado(false);
        lista.push_back(std::move(titular));
    }
    return lista;
}

int32_t TkroTitularPlanoSaudeDAO::JaExiste(const TkroTitularPlanoSaude &titular)
{
    // Answers the id from the procedure's output rather than a yes or no, so a caller can tell the
    // holder itself from another one with the same number. The arguments are positional: operator,
    // number without check digits, type.
    return Saida(QStringLiteral("EXECUTE PROCEDURE CONSULT_PS_TITULAR_JA_EXISTE(?, ?, ?)"),
                 {titular.PlanoSaude() != nullptr ? titular.PlanoSaude()->Id() : 0,
                  titular.Titular().GetBase(), Pf},
                 QStringLiteral("TPT_ID_R"))
        .inteiro();
}

int32_t TkroTitularPlanoSaudeDAO::OperadoraDoTitular(const QString &idTitular)
{
    // Text that is not a whole number becomes 0 through toInt() and is searched for as id 0.
    return Saida(QStringLiteral("EXECUTE PROCEDURE CONSULT_PS_OPE_PELO_TITULAR(?)"), {idTitular.toInt()},
                 QStringLiteral("TPT_TPO_ID_R"))
        .inteiro();
}

TabelaMemoria &TkroTitularPlanoSaudeDAO::CarregaDataSet(int32_t idOperadora, TabelaMemoria &tabela)
{
    // Columns by position: an operator may hold tens of thousands of holders.
    // The rows and order of CONSULT_TITULAR_POR_OPERADORA, read from the
    // tables: the procedure's row-by-row suspension costs more than the read.
    Consulta consulta(Consulta::Direcao::Unidirecional);
    // The left join keeps a holder with no matching row in BENEFICIARIOS, whose name then comes as
    // NULL. The positions 0 to 3 read in the loop follow this column list, so both must change
    // together.
    if (!Le(consulta,
            QStringLiteral(
                "SELECT T.TPT_ID, T.TPT_NR_PF_PJ, B.NM_NM_EMPR, T.TPT_VL_PAGO FROM TB_PS_TITULAR T "
                "LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = T.TPT_IN_PF_PJ AND B.NR_PF_PJ = "
                "T.TPT_NR_PF_PJ WHERE T.TPT_TPO_ID = ? ORDER BY T.TPT_ID"),
            {idOperadora}))
        return tabela;
    // Column positions are looked up by name once, before the loop, instead of for each row. The
    // caller's table must already have the five columns named below.
    const auto coluna = [&tabela](const char *nome) {
        return static_cast<size_t>(tabela.indiceColuna(QString::fromLatin1(nome)));
    };
    const size_t operadora = coluna("Operadora_Id");
    const size_t id = coluna("Id");
    const size_t cpf = coluna("CPF");
    const size_t nome = coluna("Nome");
    const size_t valor = coluna("Valor");
    // Each new row is as wide as the table; columns other than the five filled here keep an
    // invalid QVariant.
    const auto colunas = static_cast<size_t>(tabela.quantidadeColunas());
    // Rows are appended and the table is not emptied here, so loading into a filled table adds to
    // what it holds.
    for (; !consulta.eof(); consulta.proximo()) {
        // Each row is built in place and moved in: no copy of its values.
        TabelaMemoria::Linha linha(colunas);
        linha[operadora] = idOperadora;
        linha[id] = consulta.campo(0).inteiro();
        linha[cpf] = TNi::ComDigitos(consulta.campo(1).texto());
        linha[nome] = consulta.campo(2).texto();
        // The type is given explicitly so that the variant holds a qlonglong whatever integer type
        // decimilesimos() returns.
        linha[valor] = QVariant::fromValue<qlonglong>(consulta.dinheiro(3).decimilesimos());
        tabela.acrescenta(std::move(linha));
    }
    return tabela;
}

// Dependants ----------------------------------------------------------------

void TkroDependentePlanoSaudeDAO::DefineEntradas(Procedimento &procedimento,
                                                 const TkroDependentePlanoSaude &dependente)
{
    // As with holders, the dependant's own id is left to the update, and a missing parent is sent
    // as 0.
    procedimento.defineParametro(QStringLiteral("TPD_TPT_ID"),
                                 dependente.Titular() != nullptr ? dependente.Titular()->Id() : 0);
    const QString base = dependente.Dependente().GetBase();
    // A dependant may have no number. Type and number are then both left unset, so the pair is
    // given together or not at all, which is what ListaDependentes checks for on reading.
    if (!base.isEmpty()) {
        procedimento.defineParametro(QStringLiteral("TPD_IN_PF_PJ"), Pf);
        procedimento.defineParametro(QStringLiteral("TPD_NR_PF_PJ"), base);
    }
    procedimento.defineParametro(QStringLiteral("TPD_TPRD_CD"), TextoOuNulo(dependente.CdRelacao()));
    procedimento.defineParametro(QStringLiteral("TPD_DT_NASC"), TextoOuNulo(dependente.DataNascimento()));
    procedimento.defineParametro(QStringLiteral("TPD_VL_PAGO"), dependente.ValorPago().GetValor());
    // The name goes in under this one parameter with or without a number, although reading takes
    // it from one of two columns.
    procedimento.defineParametro(QStringLiteral("NM_NM_EMPR"), dependente.Dependente().Nome().GetTexto());
}

int32_t TkroDependentePlanoSaudeDAO::Inclui(const TkroDependentePlanoSaude &dependente)
{
    Procedimento &procedimento = Prepara(m_inclui);
    DefineEntradas(procedimento, dependente);
    Grava(procedimento);
    // As with holders, the new id can be read only once Grava has run the procedure.
    return procedimento.saida(QStringLiteral("TPD_ID_R")).inteiro();
}

void TkroDependentePlanoSaudeDAO::Atualiza(const TkroDependentePlanoSaude &dependente)
{
    Procedimento &procedimento = Prepara(m_atualiza);
    procedimento.defineParametro(QStringLiteral("TPD_ID"), dependente.Id());
    DefineEntradas(procedimento, dependente);
    Grava(procedimento);
}

void TkroDependentePlanoSaudeDAO::Exclui(const TkroDependentePlanoSaude &dependente)
{
    Procedimento &procedimento = Prepara(m_exclui);
    procedimento.defineParametro(QStringLiteral("TPD_ID"), dependente.Id());
    // Qualified for the same reason as in the holders' class: the local Exclui hides the base one.
    TColecaoPlanoSaude::Exclui(procedimento);
}

TListaDe<TkroDependentePlanoSaude>
TkroDependentePlanoSaudeDAO::ListaDependentes(TkroTitularPlanoSaude &titular)
{
    TListaDe<TkroDependentePlanoSaude> lista;
    Consulta consulta(Consulta::Direcao::Unidirecional);
    // The ordering starts with the number, then uses birth date and names to order dependants that
    // share it or have none.
    if (!Le(consulta,
            QStringLiteral(
                "SELECT * FROM CONSULT_DEPENDENTE_POR_TITULAR(?) order by TPD_NR_PF_PJ, TPD_DT_NASC, "
                "TPD_NOME, NM_NM_EMPR,TPD_VL_PAGO"),
            {titular.Id()}))
        return lista;
    for (; !consulta.eof(); consulta.proximo()) {
        auto dependente = std::make_unique<TkroDependentePlanoSaude>(&titular);
        dependente->SetId(consulta.campo(QStringLiteral("TPD_ID")).inteiro());
        const Campo tipo = consulta.campo(QStringLiteral("TPD_IN_PF_PJ"));
        const Campo numero = consulta.campo(QStringLiteral("TPD_NR_PF_PJ"));
        // Both columns must be filled: a type without a number, or a number without a type, is
        // treated as no number at all.
        const bool comCpf = !tipo.nulo() && !numero.nulo();
        if (comCpf) {
            dependente->Dependente().SetTipo(static_cast<TTipoNi>(tipo.texto().toInt()));
            dependente->Dependente().SetNiTolerante(TNi::ComDigitos(numero.texto()));
        }
        const Campo data = consulta.campo(QStringLiteral("TPD_DT_NASC"));
        // A NULL date leaves the new object's initial birth date in place.
        if (!data.nulo())
            dependente->SetDataNascimento(data.texto());
        dependente->SetCdRelacao(consulta.campo(QStringLiteral("TPD_TPRD_CD")).texto());
        dependente->ValorPago().SetValor(consulta.campo(QStringLiteral("TPD_VL_PAGO")).dinheiro());
        // With a number the name comes from NM_NM_EMPR; without one it comes from TPD_NOME, the
        // name kept with the dependant.
        dependente->Dependente().Nome().SetTextoTolerante(
            consulta.campo(comCpf ? QStringLiteral("NM_NM_EMPR") : QStringLiteral("TPD_NOME")).texto());
        // Set last, as for holders, so that filling the object does not count as an edit.
        dependente->Dependente().SetAlterado(false);
        lista.push_back(std::move(dependente));
    }
    return lista;
}

int32_t TkroDependentePlanoSaudeDAO::JaExiste(const QString &cpf, int32_t idTitular)
{
    // The first nine characters are the number without its two check digits: "11122233344" is
    // searched for as "111222333". The text must therefore come without punctuation, or the cut
    // would fall in the wrong place.
    return Saida(QStringLiteral("EXECUTE PROCEDURE CONSULT_PS_DEPENDENTE_JA_EXISTE(?, ?, ?)"),
                 {idTitular, Pf, cpf.left(9)}, QStringLiteral("TPD_ID_R"))
        .inteiro();
}

TkroDependentePlanoSaudeDAO::Titularidade
TkroDependentePlanoSaudeDAO::TitularDoDependente(int32_t idDependente)
{
    Titularidade titularidade;
    // Two outputs are needed from one run, so the result row is read directly instead of through
    // Saida, which takes a single output name. Without a result the structure is returned as it
    // was initialised.
    if (Consulta *consulta =
            Executa(QStringLiteral("EXECUTE PROCEDURE CONSULT_PS_TIT_PELO_DEPENDENTE(?)"), {idDependente})) {
        titularidade.idOperadora = consulta->campo(QStringLiteral("TPT_TPO_ID_R")).inteiro();
        titularidade.idTitular = consulta->campo(QStringLiteral("TPT_ID_R")).inteiro();
    }
    return titularidade;
}
