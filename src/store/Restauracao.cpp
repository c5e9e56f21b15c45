/*
 * Restores a whole database copy or a single declaration from an archive, and writes numbers in
 * words. Expande fills the staging folder; after it comes either ConfereBanco and then
 * SubstituiBanco, or ConfereDeclaracao and then RestauraDeclaracao. The checks leave their verdict
 * in m_declaracoes and m_bancoConferido, which the second step of each pair relies on and a new
 * Expande resets. Both ways end in troca, which hands the file moves to TTrocaArquivos.
 */
#include "store/Restauracao.h"

#include "domain/ambiente/NomesArquivos.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erros.h"
#include "store/CabecalhoTolerante.h"
#include "store/ColecaoZelm.h"
#include "store/Procedimento.h"
#include "store/arquivo/NomeBase.h"
#include "store/arquivo/TrocaArquivos.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

namespace {
constexpr int AnoPrograma = 2016;

// The only names a restore takes from an archive: the catalogue and the
// declaration files ("ZELM2016" + NI + year + ".FDB"; never the template).
bool EhNomeEsperado(const QString &nome)
{
    // A CPF has 11 digits and a CNPJ 14; with a four-digit year that makes 15 or 18. The pattern
    // lets 16 and 17 through as well, but has no place for a folder separator.
    static const QRegularExpression declaracao(QStringLiteral("^ZELM2016[0-9]{15,18}\\.FDB$"));
    return nome == NomesArquivos::Catalogo || declaracao.match(nome).hasMatch();
}

// The template fits the same name pattern but must survive a restore, so it is left out by name.
bool EhArquivoDoBanco(const QString &nome)
{
    return nome.startsWith(QStringLiteral("ZELM")) && nome.endsWith(NomesArquivos::ExtensaoBanco) &&
           nome != NomesArquivos::Modelo;
}

} // namespace

TRestauracao::TRestauracao(QString pastaDados, QString pastaTemporaria, IArquivoCompactado &arquivo,
                           Credenciais credenciais)
    : m_pastaDados(std::move(pastaDados)), m_pastaTemporaria(std::move(pastaTemporaria)), m_arquivo(arquivo),
      m_credenciais(std::move(credenciais))
{
}

// The staged files last no longer than the object.
TRestauracao::~TRestauracao()
{
    RemovePastaDeTrabalho(m_pastaDados, m_pastaTemporaria);
}

void TRestauracao::DescartaPreparacao()
{
    m_declaracoes.clear();
    m_bancoConferido = false;
    RemovePastaDeTrabalho(m_pastaDados, m_pastaTemporaria);
}

QString TRestauracao::staged(const QString &nome) const
{
    return QDir(m_pastaTemporaria).filePath(nome);
}

QString TRestauracao::dado(const QString &nome) const
{
    return QDir(m_pastaDados).filePath(nome);
}

// Removes the folder and makes it anew, ready for the next expansion; the destructor and
// DescartaPreparacao only remove it.
void TRestauracao::limpaStaging()
{
    RemovePastaDeTrabalho(m_pastaDados, m_pastaTemporaria);
    QDir().mkpath(m_pastaTemporaria);
}

ResultadoCompressao TRestauracao::Expande(const QString &arquivo,
                                          const IArquivoCompactado::Progresso &progresso)
{
    // A swap interrupted earlier is settled first, so that the restore does not start from
    // half-moved files.
    if (!RecuperaTroca(m_pastaDados))
        return ResultadoCompressao::Falha;
    limpaStaging();
    m_declaracoes.clear();
    m_bancoConferido = false;
    const std::optional<QStringList> nomes = m_arquivo.ListaArquivos(arquivo);
    if (!nomes || nomes->isEmpty())
        return ResultadoCompressao::Falha;
    for (const QString &nome : *nomes) {
        if (!EhNomeEsperado(nome))
            return ResultadoCompressao::Falha;
    }
    const ResultadoCompressao resultado = m_arquivo.Descomprimir(arquivo, m_pastaTemporaria, progresso);
    // A failed or stopped expansion may leave some files behind, and the later checks must not
    // find them.
    if (resultado != ResultadoCompressao::Sucesso)
        limpaStaging();
    return resultado;
}

int TRestauracao::anoDoArquivo(const QString &caminho) const
{
    Conexao conexao;
    conexao.conecta(caminho, m_credenciais);
    Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
    Comando consulta(transacao, QStringLiteral("SELECT ANO FROM VERSAO"));
    consulta.abre();
    // 0 stands for a missing VERSAO row. It never equals AnoPrograma, so such a file is refused.
    return consulta.proximo() ? consulta.campo(0).inteiro() : 0;
}

bool TRestauracao::CatalogoPresente() const
{
    return QFileInfo(staged(NomesArquivos::Catalogo)).isFile();
}

bool TRestauracao::ConfereBanco()
{
    // What an earlier check found is dropped first, so a refusal at any point below leaves
    // m_bancoConferido false and SubstituiBanco blocked.
    m_quantidadeCopia = 0;
    m_anoCopia = 0;
    m_declaracoes.clear();
    m_bancoConferido = false;
    const QString catalogo = staged(NomesArquivos::Catalogo);
    if (!CatalogoPresente())
        return false;
    try {
        {
            // The inner block ends the work on the catalogue before the files it lists are opened
            // one by one.
            Conexao conexao;
            conexao.conecta(catalogo, m_credenciais);
            Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
            // The join repeats the year on each declaration: three rows in ZELMS and one VERSAO
            // row of 2016 give total 3 and ano 2016. With ZELMS empty there is no group and no
            // row, so m_anoCopia stays 0 and the copy is refused.
            Comando contagem(transacao,
                             QStringLiteral("select count(*) as total, v.ano from zelms d, versao v "
                                            "group by v.ano"));
            contagem.abre();
            if (contagem.proximo()) {
                m_quantidadeCopia = contagem.campo(0).inteiro();
                m_anoCopia = contagem.campo(1).inteiro();
            }
            contagem.fecha();
            Comando arquivos(transacao, QStringLiteral("SELECT ARQUIVO FROM ZELMS"));
            arquivos.abre();
            while (arquivos.proximo())
                m_declaracoes << arquivos.campo(0).texto();
        }
        if (m_anoCopia != AnoPrograma)
            return false;
        // These names come from inside the staged catalogue, not from the archive's list, so they
        // are tested again. The catalogue's own name is ruled out because SubstituiBanco adds it
        // to the list itself.
        for (const QString &nome : std::as_const(m_declaracoes)) {
            if (!EhNomeEsperado(nome) || nome == NomesArquivos::Catalogo ||
                !QFileInfo(staged(nome)).isFile() || anoDoArquivo(staged(nome)) != AnoPrograma)
                return false;
        }
    } catch (const std::exception &) {
        return false;
    }
    m_bancoConferido = true;
    return true;
}

// Besides checking, this keeps the identity by which RestauraDeclaracao finds the catalogue row.
// m_declaracoes gets its one name only at the very end, so after any refusal it is empty and
// RestauraDeclaracao returns false at once.
bool TRestauracao::ConfereDeclaracao()
{
    m_declaracoes.clear();
    m_bancoConferido = false;
    // The local list hides the method of the same name, hence this->staged below.
    const QStringList staged = QDir(m_pastaTemporaria).entryList({QStringLiteral("*.FDB")}, QDir::Files);
    if (staged.size() != 1 || staged.first() == NomesArquivos::Catalogo)
        return false;
    try {
        Conexao conexao;
        conexao.conecta(this->staged(staged.first()), m_credenciais);
        Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
        Comando consulta(transacao, QStringLiteral("SELECT D.IN_PF_PJ, D.NR_PF_PJ, D.AN_RETENCA, V.ANO "
                                                   "FROM ZELMS D, VERSAO V"));
        consulta.abre();
        if (!consulta.proximo())
            return false;
        m_tipoPessoa = consulta.campo(0).texto();
        m_ni = consulta.campo(1).texto();
        m_anoCalendario = consulta.campo(2).texto();
        m_anoCopia = consulta.campo(3).inteiro();
    } catch (const std::exception &) {
        return false;
    }
    if (m_anoCopia != AnoPrograma)
        return false;
    m_declaracoes = staged;
    return true;
}

// A name in both lists is only replaced; one in antigos alone is moved aside with nothing in its
// stead. With antigos A, B and novos B, C, A goes away, B is replaced and C is brought in.
bool TRestauracao::troca(const QStringList &antigos, const QStringList &novos,
                         const std::function<void()> &confirma)
{
    TTrocaArquivos troca(m_pastaDados);
    for (const QString &nome : antigos) {
        if (!novos.contains(nome))
            troca.Afasta(dado(nome));
    }
    for (const QString &nome : novos)
        troca.Substitui(staged(nome), dado(nome));
    troca.DefineAposMover(m_aposMover);
    return troca.Executa(confirma);
}

bool TRestauracao::SubstituiBanco()
{
    if (!m_bancoConferido || !CatalogoPresente())
        return false;
    QStringList antigos;
    // QDir name filters ignore case by default; EhArquivoDoBanco then compares exactly and drops
    // the template.
    const QStringList existentes = QDir(m_pastaDados).entryList({QStringLiteral("ZELM*.FDB")}, QDir::Files);
    for (const QString &nome : existentes) {
        if (EhArquivoDoBanco(nome))
            antigos << nome;
    }
    // The data folder ends up with the copy's declarations: a current file that the staged
    // catalogue does not list stays in antigos alone and is moved aside.
    QStringList novos = m_declaracoes;
    novos << NomesArquivos::Catalogo;
    for (const QString &nome : std::as_const(novos)) {
        if (!antigos.contains(nome))
            antigos << nome;
    }
    const bool ok = troca(antigos, novos, {});
    // The acceptance is used up together with the staged files. After a failed swap both remain,
    // until a new check or DescartaPreparacao clears them.
    if (ok) {
        m_bancoConferido = false;
        limpaStaging();
    }
    return ok;
}

bool TRestauracao::RestauraDeclaracao()
{
    if (m_declaracoes.size() != 1)
        return false;
    const QString nome = m_declaracoes.first();
    // The staged header is read as the start-up registration reads a file:
    // through the declaration's lenient setters.
    TErros erros;
    TZelm declaracao;
    declaracao.SetErros(&erros);
    // origem lives only in this block, so the staged file is no longer in use here when the swap
    // moves it.
    try {
        Conexao origem;
        origem.conecta(staged(nome), m_credenciais);
        Transacao leitura(origem, Transacao::Tipo::LeituraConfirmada);
        Comando linha(leitura, QStringLiteral("SELECT * FROM ZELMS"));
        linha.abre();
        if (!linha.proximo())
            return false;
        CarregaCabecalhoTolerante(linha, declaracao, nome);
    } catch (const std::exception &) {
        return false;
    }

    // Declared before the transaction, so the connection is destroyed after it. Both must live
    // until the swap has called transacao.confirma.
    Conexao catalogo;
    Transacao transacao(catalogo);
    try {
        catalogo.conecta(dado(NomesArquivos::Catalogo), m_credenciais);
        Comando chave(transacao,
                      QStringLiteral("SELECT ZELM_DK FROM ZELMS WHERE IN_PF_PJ = ? AND NR_PF_PJ = ? "
                                     "AND AN_RETENCA = ?"));
        chave.defineParametro(0, m_tipoPessoa);
        chave.defineParametro(1, m_ni);
        chave.defineParametro(2, m_anoCalendario);
        chave.abre();
        // The key is the one this catalogue has for the same person and year, or empty when it has
        // no such row; a key carried in the restored file would belong to another catalogue.
        declaracao.SetChave(chave.proximo() ? QString::number(chave.campo(0).inteiro()) : QString());
        chave.fecha();
        Procedimento registro(QStringLiteral("INCLUI_ATU_ZELM"));
        registro.defineTransacao(&transacao);
        TColecaoZelm::ParametrosCatalogo(registro, declaracao);
        registro.executa();
    } catch (const std::exception &) {
        return false;
    }
    // Row and file stand or fall together: the row above is written but not committed, and the
    // swap commits it through confirma. If the swap fails before that, nothing here commits the
    // row.
    const bool ok = troca({nome}, {nome}, [&transacao]() { transacao.confirma(); });
    if (ok)
        limpaStaging();
    return ok;
}

namespace {
// These tables are indexed by digit minus one, zero having no word. The forms are feminine (duas,
// duzentas) to agree with "declarações".
const QStringList Unidades = {QStringLiteral("uma"),    QStringLiteral("duas"),  QStringLiteral("três"),
                              QStringLiteral("quatro"), QStringLiteral("cinco"), QStringLiteral("seis"),
                              QStringLiteral("sete"),   QStringLiteral("oito"),  QStringLiteral("nove")};
const QStringList OnzeADezenove = {
    QStringLiteral("onze"),      QStringLiteral("doze"),    QStringLiteral("treze"),
    QStringLiteral("quatorze"),  QStringLiteral("quinze"),  QStringLiteral("dezesseis"),
    QStringLiteral("dezessete"), QStringLiteral("dezoito"), QStringLiteral("dezenove")};
const QStringList Dezenas = {
    QStringLiteral("dez"),      QStringLiteral("vinte"),     QStringLiteral("trinta"),
    QStringLiteral("quarenta"), QStringLiteral("cinquenta"), QStringLiteral("sessenta"),
    QStringLiteral("setenta"),  QStringLiteral("oitenta"),   QStringLiteral("noventa")};
const QStringList Centenas = {
    QStringLiteral("cento"),        QStringLiteral("duzentas"),   QStringLiteral("trezentas"),
    QStringLiteral("quatrocentas"), QStringLiteral("quinhentas"), QStringLiteral("seiscentas"),
    QStringLiteral("setecentas"),   QStringLiteral("oitocentas"), QStringLiteral("novecentas")};

QString SeTexto(bool condicao, const QString &a, const QString &b)
{
    return condicao ? a : b;
}

// The digit must be 0 to 9: 7 takes entry 6, and 0 gives an empty word that the callers leave out.
QString palavra(const QStringList &tabela, QChar digito)
{
    return digito == u'0' ? QString() : tabela[digito.digitValue() - 1];
}

// Takes exactly three digits; 000 gives an empty text. 11 to 19 are one word and go into unidade
// with dezena left empty, while 10 is an ordinary ten.
QString CentenaPorExtenso(const QString &digitos)
{
    const QChar h = digitos[0], t = digitos[1], u = digitos[2];
    QString dezena;
    QString unidade;
    if (t == u'1' && u != u'0') {
        unidade = palavra(OnzeADezenove, u);
    } else {
        dezena = palavra(Dezenas, t);
        unidade = palavra(Unidades, u);
    }
    QString centena;
    // A round hundred has its own word: 100 is "Cem", but 101 is "cento e uma".
    if (h == u'1' && dezena.isEmpty() && unidade.isEmpty())
        centena = QStringLiteral("Cem");
    else
        centena = palavra(Centenas, h);
    // " e " goes only between parts that exist: 342 gives "trezentas e quarenta e duas", 115
    // "cento e quinze" and 040 just "quarenta".
    const QString e = QStringLiteral(" e ");
    return centena + SeTexto(!centena.isEmpty() && (!dezena.isEmpty() || !unidade.isEmpty()), e, QString()) +
           dezena + SeTexto(!dezena.isEmpty() && !unidade.isEmpty(), e, QString()) + unidade;
}
} // namespace

QString NumeroPorExtenso(double valor)
{
    // A value outside the range is written as 9999. A sign or a seventh digit would shift the
    // fixed positions cut out below.
    if (valor < 0 || valor > 999999.99)
        valor = 9999;
    if (valor == 0)
        return QStringLiteral("zero");
    // Always nine characters: thousands at 0 to 2, hundreds at 3 to 5, the point at 6, cents at 7
    // and 8. 21 becomes 000021.00, so milhar is empty and centena is "vinte e uma".
    const QString s = QString::asprintf("%09.2f", valor);
    const QString milhar = CentenaPorExtenso(s.mid(0, 3));
    const QString centena = CentenaPorExtenso(s.mid(3, 3));
    // The cents get a leading zero to make the three digits CentenaPorExtenso needs: 50 goes in as
    // 050.
    const QString decimal = CentenaPorExtenso(QStringLiteral("0") + s.mid(7, 2));
    QString resultado = milhar;
    if (!milhar.isEmpty()) {
        resultado += QStringLiteral(" Mil");
        resultado += SeTexto(decimal.isEmpty() || (s.mid(3, 2) == QStringLiteral("00") && s[5] != u'0'),
                             QStringLiteral(" e "), QString());
    }
    resultado += centena;
    // Cents stand alone when nothing comes before them: 0.50 gives "cinquenta", 21.50 gives "vinte
    // e uma, e cinquenta".
    if (!decimal.isEmpty())
        resultado =
            milhar.isEmpty() && centena.isEmpty() ? decimal : resultado + QStringLiteral(", e ") + decimal;
    return resultado;
}
