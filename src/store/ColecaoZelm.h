#pragma once

#include "domain/mensagens/Erros.h"
#include "store/Colecao.h"
#include "store/fb/Transacao.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>

class TZelm;

// The catalogue of declarations: the rows of ZELMS with their responsible
// persons. It finds a declaration by key or identity, loads a declaration's
// header from its row, creates and deletes declarations with their database
// files, attaches the shared declaration connection to the file of the
// declaration being opened, and writes the header both to the catalogue and
// to the one-row copy inside the declaration's own database.
//
// Its failures on the catalogue make the catalogue unavailable; its own
// transaction operations act on both databases and report instead of ending
// the process. Domain conflicts are raised as EColecaoError: 46 and 47 (the
// declaration exists), 98 (its file is in use), 121 (the catalogue names a
// file outside the data folder).
class TColecaoZelm : public TColecaoDe<TZelm>
{
public:
    TColecaoZelm();
    ~TColecaoZelm() override;

    // "ZELM2016" + the declarant's NI with check digits + year + ".FDB".
    static QString NomeArquivo(const TZelm &declaracao);
    // The declaration's own file: the name its catalogue row holds, in that
    // row's letter case, or the computed one when the row names another.
    static QString ArquivoDe(const TZelm &declaracao);
    // Every parameter of the catalogue's INCLUI_ATU_ZELM for a row of the
    // declaration as it stands (its key, when it has one, updates that row).
    static void ParametrosCatalogo(Procedimento &procedimento, const TZelm &declaracao);

    void AbreConsulta(Consulta &consulta) override;
    void CarregaObjeto(TZelm &declaracao, Consulta &consulta) override;
    void CarregaObjetoCompleto(TZelm &declaracao, Consulta &consulta) override;

    // Positions the list on the declaration's row: by key when it has one,
    // else by kind, NI base and year; a row of the same NI in another year
    // fills an empty name and still answers false.
    bool LocalizaDeclaracao(TZelm &declaracao);
    // Loads the declaration from its row and attaches its file.
    bool AbreDeclaracao(TZelm &declaracao);
    // As AbreDeclaracao, after dropping what this collection had pending
    // and the attached file.
    bool ReabreDeclaracao(TZelm &declaracao);
    // A new declaration: its row and its own file copied from the template.
    void IncluiDeclaracao(TZelm &declaracao);
    // The row and the declaration's file.
    void ExcluiDeclaracao(TZelm &declaracao);
    void SalvaDeclaracao(TZelm &declaracao) { GravaDeclaracao(declaracao); }
    // The header, to the catalogue and to the declaration's own database.
    void GravaDeclaracao(TZelm &declaracao);
    // The header to the catalogue only, keeping the stored file name
    // (registration of an existing file).
    void GravaCatalogo(TZelm &declaracao);

    // The base attachment, then the header procedure INCLUI_ATU_ZELM (or
    // ATU_ZELM, after a change of file name) on the attached file.
    void AbreBancoDeclaracao(const QString &arquivo, bool forcar) override;
    void AbreBancoDeclaracaoAtu(const QString &arquivo, bool forcar);

    // NR_PF_PJ of the declaration's row, or of the row the list is on when
    // it has none.
    QString NiDoCatalogo(TZelm &declaracao);
    // Another establishment of the same CNPJ root in the year lends its
    // name, nature and indicators; false when there is none or the
    // declaration itself exists.
    bool CarregaCabecalhoCatalogo(TZelm &declaracao);
    bool ExisteOutroEstabelecimento(TZelm &declaracao);
    bool CnpjJaDeclarado(TZelm &declaracao);
    // Another establishment of the root holds the year with a nature other
    // than 1 and 2.
    bool RaizCnpjOcupada(const QString &ni, const QString &ano);
    // The declarant is a fund source of its own declaration.
    bool QuantidadeFundosCnpj(TZelm &declaracao);
    // Switches on the indicators the declaration's content calls for, in
    // the catalogue and in the declaration; never switches one off. Failures
    // reach the caller as exceptions.
    void SincronizaIndicadores(TZelm &declaracao);
    void AtualizaStatus(TZelm &declaracao, uint8_t status);
    void GravaDataEncerramento(TZelm &declaracao, const QDate &data);

    // Both transactions, catalogue first; a failure is shown and sets
    // BancoIndisponivel (catalogue) or Abortado (declaration).
    void SalvaAlteracoes() override;
    void SalvaAlteracoesRetendo() override;
    void DesfazAlteracoes() override;
    void DesfazAlteracoesRetendo() override;
    void IniciaTransacao() override;

    // The copy of the last declaration loaded.
    const TZelm &DeclaracaoPropria() const { return *m_declaracao; }

protected:
    bool ColecaoDoCatalogo() const override { return true; }

private:
    // Locates (kind, base, year) in the list; `raiz` matches the first 8
    // characters of the base as a prefix.
    bool LocalizaIdentidade(const TZelm &declaracao, bool raiz);
    bool LocalizaNi(const TZelm &declaracao);
    bool AbreLista();
    void PreencheNomeVazio(TZelm &declaracao);
    void CarregaIndicadores(TZelm &declaracao, const Consulta &consulta);
    // The parameters of the catalogue's INCLUI_ATU_ZELM.
    static void ParametrosCabecalho(Procedimento &procedimento, const TZelm &declaracao);
    static void ParametrosResponsavel(Procedimento &procedimento, const TZelm &declaracao,
                                      bool somenteValido);
    void ZeraResumos(TZelm &declaracao);
    // Whether any connection (of this program or another) holds the file.
    static bool ArquivoEmUso(const QString &caminho);

    Transacao m_transacaoPropria;
    Procedimento m_procedimentoDeclaracao;
    TErros m_erros;
    std::unique_ptr<TZelm> m_declaracao;
};
