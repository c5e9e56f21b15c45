/*
 * Builds the receipt files and notice records that the receipt tests feed to the print, and drives
 * that print from a stored declaration to the lines of the PDFs it wrote. A test stores a
 * declaration, has entrega() write the delivery file, puts a generated receipt at the path
 * recibo() derives, calls imprime() and reads the outcome through impressos(). The clock, the
 * settings file and the queue of message answers outlive a single object, so the constructor sets
 * them up and the destructor resets the clock and the answers.
 */
#include "reports/ReciboTeste.h"

#include "RelatorioTexto.h"
#include "delivery/ArquivoZelm.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "domain/ambiente/Win1252.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "reports/recibo/ReciboEntrega.h"
#include "reports/recibo/RelatoRecibo.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

// The control value of a line is computed over the text of that line and the lines before it,
// without their own control values. The calls to fecha must therefore follow the order of the
// file, one per line.
QStringList TGeradorRecibo::Linhas() const
{
    const QString numero = ni.leftJustified(14, u' ');
    QString texto;
    const auto fecha = [&texto](const QString &linha) {
        texto += linha;
        return linha + ControleRecibo(texto);
    };
    QStringList linhas;
    linhas << fecha(QStringLiteral("HC") + numero);
    // The tag, 14 characters of number and 14 of date and time fill 30 columns; 2016-03-14
    // 09:05:07 becomes 14032016090507. Blanks then reach column 59, the code takes 60 to 69, and
    // zeros fill up to 121.
    QString rc = QStringLiteral("RC") + numero + recepcao.toString(QStringLiteral("ddMMyyyyHHmmss"));
    rc = rc.leftJustified(59, u' ') + codigo.leftJustified(10, u' ');
    linhas << fecha(rc.leftJustified(121, u'0'));
    if (!notificacao.isEmpty())
        linhas << fecha(notificacao);
    // Three groups, each a count followed by its entries run together, parted by semicolons: lists
    // of {a, b}, {} and {} give "VC 2ab;0;0".
    QString vc = QStringLiteral("VC ");
    for (int i = 0; i < 3; ++i) {
        vc += QString::number(pendencias[static_cast<size_t>(i)].size()) +
              pendencias[static_cast<size_t>(i)].join(QString());
        if (i < 2)
            vc += u';';
    }
    linhas << fecha(vc);
    linhas << fecha(QStringLiteral("TC").leftJustified(48, u'9'));
    return linhas;
}

// Win1252 takes one byte per character, so column positions are byte positions in the file. The
// last line ends in CRLF too. If the file cannot be opened, nothing is written and no error is
// reported.
void TGeradorRecibo::Grava(const QString &caminho, const QStringList &linhas)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    arquivo.write(Win1252::codifica(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// The record starts as 276 blanks and values are laid over them, so a field not set stays blank. A
// value must fit before the next field, since poe() does not cut it; the last date fills columns
// 269 to 276 exactly.
QString LinhaNotificacao(QChar tipo, const QString &marcador)
{
    QString nc(276, u' ');
    // Columns count from 1 here, so poe(10, "03") fills indexes 9 and 10.
    const auto poe = [&nc](int de, const QString &valor) { nc.replace(de - 1, valor.size(), valor); };
    poe(1, QStringLiteral("NC"));
    poe(3, QStringLiteral("0100100"));
    poe(10, QStringLiteral("03"));
    poe(12, QStringLiteral("000000000150000"));
    poe(27, QStringLiteral("R$ 1.500,00 x 3 x 2% = R$ 90,00"));
    poe(77, QStringLiteral("000000000012345"));
    // Plain indexing counts from 0: this is column 92, between the number ending at 91 and the
    // field starting at 93.
    nc[91] = tipo;
    poe(93, QStringLiteral(" 1234567"));
    poe(101, QStringLiteral("  MARIA FISCAL DA SILVA"));
    poe(161, QStringLiteral("1"));
    poe(177, marcador.isEmpty() ? QStringLiteral("     ") : marcador);
    poe(213, QStringLiteral("20160415"));
    poe(221, QStringLiteral("000000120"));
    poe(230, QStringLiteral("000000083"));
    poe(239, QStringLiteral("000004"));
    poe(245, QStringLiteral("20150731"));
    poe(261, QStringLiteral("20160229"));
    poe(269, QStringLiteral("20160301"));
    return nc;
}

TesteRecibo::TesteRecibo()
{
    Relogio::fixa(QDateTime(QDate(2016, 3, 10), QTime(9, 30)));
    TArquivoIni(PastaPrograma::arquivoConfiguracao())
        .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
}

TesteRecibo::~TesteRecibo()
{
    Relogio::fixa(QDateTime());
    TFormMessageZelm::LimpaRespostas();
}

// Works through a connection of its own, so the commit at the end is what lets other connections
// see the fund.
void TesteRecibo::fundo(const QString &cnpjBase, const QString &nome)
{
    Conexao conexao;
    conexao.conecta(m_arquivo, credenciaisTeste());
    Transacao transacao(conexao);
    Comando comando(transacao,
                    QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_FONTE(NULL, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QVariantList parametros = {QStringLiteral("2"), cnpjBase,   nome,       0,
                                     QVariant(),          QVariant(), QVariant(), QVariant()};
    for (int i = 0; i < parametros.size(); ++i)
        comando.defineParametro(i, parametros.at(i));
    comando.executa();
    transacao.confirma();
}

void TesteRecibo::empresaComFundos(int natureza)
{
    declarante(QStringLiteral("112223330001"),
               QStringLiteral("Declarante de Recibos e Fundos de Investimento em Participações Ltda "
                              "Sociedade Limitada"));
    // The nature and the fund flag are set before registra(), and the beneficiary and funds are
    // added after it.
    m_declaracao.SetCodigoNaturezaTolerante(static_cast<uint8_t>(natureza));
    m_declaracao.SetAdministradoraFundos(true);
    registra();
    salvaSimples(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 1,
                 Dinheiro::deCentavos(123456789), Dinheiro::deCentavos(15055));
    const QStringList fundos = {QStringLiteral("333444550001"), QStringLiteral("444555660001"),
                                QStringLiteral("555666770001"), QStringLiteral("666777880001"),
                                QStringLiteral("777888990001"), QStringLiteral("888999000001"),
                                QStringLiteral("999000110001")};
    for (int i = 0; i < fundos.size(); ++i)
        fundo(fundos[i], QStringLiteral("Fundo %1").arg(i + 1));
}

QString TesteRecibo::entrega()
{
    TGeracaoArquivo geracao;
    // The key is the year followed by the number without its two check digits.
    geracao.declaracoes = {m_declaracao.GetAnoCalendario() +
                           m_declaracao.GetContribuinte().GetNi().chopped(2)};
    geracao.raizDeclaracoesGravadas = m_programa.caminho();
    geracao.uf = QStringLiteral("DF");
    geracao.estimativaRegistros = 1;
    TArquivoZelm arquivo;
    // A fixed answer of 1 GiB keeps the result independent of the disk the test runs on.
    arquivo.DefineEspacoLivre([](const QString &) { return int64_t{1} << 30; });
    const QString pasta = TArquivoZelm::PastaDeclaracao(m_declaracao, m_programa.caminho());
    QDir().mkpath(pasta);
    // Shares the receipt's base name, which is why recibo() can get back to it by swapping the
    // three-letter extension.
    QString caminho =
        QDir(pasta).filePath(TArquivoZelm::NomeRecibo(m_declaracao).chopped(3) + QStringLiteral("DEC"));
    const uint16_t resultado = arquivo.GravaArquivo(caminho, m_declaracao, geracao);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // the path is returned even when the write fails.
    EXPECT_EQ(resultado, TArquivoZelm::Gravado) << arquivo.MensagemErro().toStdString();
    return caminho;
}

QString TesteRecibo::recibo(const QString &declaracao)
{
    return declaracao.chopped(3) + QStringLiteral("REC");
}

void TesteRecibo::imprime(const QStringList &nomes)
{
    // Drops what earlier runs left, so impressos() sees the messages of this run. Sixteen answers
    // are queued; a run that asks more needs a longer list.
    TFormMessageZelm::LimpaRespostas();
    TFormMessageZelm::RespondeProximas(QList<int32_t>(16, RespostaMensagem::Nao));
    ImprimeRecibos(nomes, false, QString());
}

// The paths come from the recorded messages: the text between "gravado no arquivo " and the full
// stop before a blank line. Messages lacking either mark are skipped. The PDFs must still exist,
// and page counts are appended to the given list without clearing it.
QList<QStringList> TesteRecibo::impressos(QList<int> *paginas) const
{
    QList<QStringList> documentos;
    const QString antes = QStringLiteral("gravado no arquivo ");
    for (const auto &mensagem : TFormMessageZelm::MensagensRespondidas()) {
        const qsizetype de = mensagem.texto.indexOf(antes);
        const qsizetype ate = mensagem.texto.indexOf(QStringLiteral(".\n\n"));
        if (de < 0 || ate < 0)
            continue;
        const QString arquivo = mensagem.texto.mid(de + antes.size(), ate - de - antes.size());
        const QStringList texto = PaginasPdf(arquivo);
        if (paginas != nullptr)
            paginas->append(static_cast<int>(texto.size()));
        documentos.append(LinhasDasPaginas(texto));
    }
    return documentos;
}
