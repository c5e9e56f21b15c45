#pragma once

#include "delivery/GravacaoValores.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class Comando;
class Conexao;
class QTemporaryFile;
class TLinhasReservadas;
class Transacao;

// What the caller sets before a writing of the delivery file.
struct TParametrosGravacao
{
    // The declaration's own database file, opened on a connection of the
    // writer's own.
    QString arquivoBanco;
    // CODRET.ANO of the code queries, and the header's calendar year.
    QString anoConsulta;
    QString anoCalendario;
    QString anoReferencia = QStringLiteral("2016");
    // "O" original or "R" rectifying.
    QString tipoDeclaracao;
    // The first ten characters of the replaced declaration's receipt number.
    QString numeroRecibo;
    // The two-letter state of transmission, for the envelope.
    QString uf;
    bool copiaTxt = false;
    // The report kind that decides whether NormalizaNome turns apostrophes
    // into blanks (0: it does); given here so that the file never depends
    // on what the print menu last did.
    int tipoImpressao = 0;
    // The progress maximum (the number of rows the writer will walk); the
    // progress callback runs about a hundred times over it.
    int64_t maximoProgresso = 0;
};

// How the writer talks to whoever runs it, in place of a window.
struct TRetornosGravacao
{
    // The rows written so far; also called once with the maximum at the end.
    std::function<void(int64_t posicao)> progresso;
    // Polled between rows: true stops the run, which then leaves no file.
    std::function<bool()> cancelado;
    // Asked when the delivery file exists already; false keeps it (result
    // 102). Without it the program's message window asks.
    std::function<bool(const QString &pergunta)> confirma;
};

// Writes the delivery file of one declaration from its database: the
// records in their fixed order, the trailer, the optional text copy and the
// envelope. The file is built under a temporary name in the target folder
// and takes the final name only once its envelope is saved, so a failed or
// cancelled run leaves an earlier file of that name as it was.
class TfoGravacao
{
public:
    // Result codes (message numbers).
    static constexpr uint16_t Gravado = 0;
    static constexpr uint16_t Cancelado = 102;
    static constexpr uint16_t NaoCriado = 236;

    TfoGravacao(TParametrosGravacao parametros, TRetornosGravacao retornos);
    ~TfoGravacao();
    TfoGravacao(const TfoGravacao &) = delete;
    TfoGravacao &operator=(const TfoGravacao &) = delete;

    // The path's last three characters become "DEC" (the caller's path
    // changes). 0 written, 102 declined or cancelled, 236 the file could not
    // be created or the run failed; after a failure MensagemErro() tells why.
    uint16_t GravaDeclaracao(QString &caminho);

    const TValoresEnvelope &ValoresEnvelope() const { return m_valores; }
    bool FalhaGravacao() const { return !m_mensagemErro.isEmpty(); }
    const QString &MensagemErro() const { return m_mensagemErro; }

    // Field encodings shared by every record.
    // Nine-digit CPF base (shorter ones zero-filled) plus check digits; a
    // base that is not nine digits then is written as stored.
    static QString GeraCPF(const QString &base);
    // Twelve-digit CNPJ base plus check digits; anything else as stored.
    static QString GeraCNPJ(const QString &base);
    // Replaces every occurrence, then looks again until none is left.
    static QString Substituistring(QString texto, const QString &padrao, const QString &troca);
    // "yyyymmdd"; empty for no date or the zero date.
    static QString TextoData(const QDate &data);
    static void AcrescentaData(QString &linha, const QDate &data);
    // An amount in whole centavos, no separators.
    static QString TextoValor(Dinheiro valor);
    // A stored text made safe for one field: "|" and every control
    // character (CR, LF, TAB, NUL ...) become blanks.
    static QString TextoCampo(const QString &texto);
    // A free text in the form the line splitter reads back as the same text:
    // one that begins with a double quote is written between quotes, its own
    // quotes doubled; any other as it is.
    static QString EntreAspas(const QString &texto);
    static bool testapoderjudicial(const QString &texto) { return texto == QLatin1String("T"); }
    // At most the given number of characters, with no blank left at the end
    // of a cut.
    static QString Corta(const QString &texto, qsizetype largura);
    // A CPF (pessoa) or CNPJ base, trimmed, completed by GeraCPF or
    // GeraCNPJ; empty when nothing is stored.
    static QString NiOuVazio(const QString &base, bool pessoa);

    // Widths of the free texts in the layout.
    static constexpr qsizetype LarguraDescricaoOutros = 60;
    static constexpr qsizetype LarguraInformacao = 500;

private:
    struct Consultas;

    void Grava();
    QString CaminhoTxt() const;
    void EscreveLinha(const QString &linha);
    // Lines each ended already.
    void EscreveLinhas(const QString &linhas);
    void DescarregaSaida();
    // A stored name or free text for a field: made safe, NormalizaNome, cut
    // to `largura` characters when one is given, then in the form the
    // splitter reads back (EntreAspas).
    QString Nome(const QString &texto, bool trocaApostrofo, qsizetype largura = -1) const;
    // Polls the caller once and remembers a cancel.
    bool Interrompido();
    void AvancaProgresso();

    void GeraCabecalho();
    void GeraRespo();
    void GeraIDREC();
    void GeraPFBene(int passo, const QString &codigo, const QString &isentosAdmitidos, bool subJudice,
                    bool comIsentos);
    void GeraPFBeneIsentos(const Comando &pessoas);
    void GeraPJBene(const QString &codigo);
    void GeraPFBeneJudicial(int64_t chaveItem);
    // Writes a value record when the sum of its amounts is above zero, some
    // amount is written (not rounded away) and the declarant's kind admits
    // the record; answers the sum when the record was written, zero
    // otherwise.
    Dinheiro GeraValores(const QString &identificador, const Dinheiro *valores, int quantidade,
                         bool decimoVazio = false);
    // RIO: other exempt income with its description.
    void GeraOutrosIsentos(Dinheiro valor, const QString &descricao);
    // A report date for a beneficiary record: empty for none, for one after
    // the calendar year, and for a person declarant, whose every report date
    // the layout warns of.
    QString DataLaudo(const QDate &data) const;
    void GeraFCI();
    // The items of the fund whose item query is open.
    void GeraBenePFFCI();
    // The codes of the year that admit the serious-illness exemption.
    void LeCodigosMolestia();
    // One item of a fund or process: its beneficiary record and values; its
    // report date only when its code admits the serious-illness exemption.
    void GeraItemFonte(const Comando &item, bool fundo, bool admiteLaudo);
    void GeraProcesso();
    // PROC: the process row of the process query.
    void GeraCabecalhoProcesso(const Comando &processo);
    void GeraRRA();
    void GeraQuantidadeMeses(const Comando &item, int coluna);
    void GeraPlanoSaude();
    // Every dependant's DTPSE line, set aside under its holder's key.
    void ReservaDependentes(TLinhasReservadas &reservadas);
    // DTPSE: the dependant row of the dependants' walk, built in `linha`.
    static void LinhaDependente(const Comando &dependente, QString &linha);
    void GeraRemessa();
    // Every payment's VRPDE line, set aside under its payee's key.
    void ReservaValoresRemessa(TLinhasReservadas &reservadas);
    // BRPDE: the payee's row; VRPDE: one payment's, built in `linha`.
    void GeraBeneficiarioRemessa(const Comando &beneficiario);
    void LinhaValorRemessa(const Comando &pagamento, QString &linha);
    void GeraInfoComp();
    void LeListasEnvelope();
    void FinalizaProcesso();

    TParametrosGravacao m_parametros;
    TRetornosGravacao m_retornos;
    TValoresEnvelope m_valores;
    QString m_mensagemErro;

    std::unique_ptr<Conexao> m_conexao;
    std::unique_ptr<Transacao> m_transacao;
    std::unique_ptr<Consultas> m_consultas;
    // The final path, and the files under temporary names beside it.
    QString m_caminho;
    std::unique_ptr<QTemporaryFile> m_arquivo;
    std::unique_ptr<QTemporaryFile> m_copiaTxt;
    QString m_saida;
    // Bytes written since the disk was last asked to start writing.
    qsizetype m_pendenteDisco = 0;
    int64_t m_progresso = 0;
    int64_t m_passoAtualizacao = 10;
    bool m_cancelado = false;
    // What the declarant record says, which decides the groups it admits.
    bool m_declarantePJ = false;
    bool m_indicadorProcessos = false;
    bool m_indicadorPlanoSaude = false;
    bool m_indicadorRemessa = false;
    bool m_indicadorCopa = false;
    QSet<QString> m_codigosMolestia;
    bool m_codigosMolestiaLidos = false;
};
