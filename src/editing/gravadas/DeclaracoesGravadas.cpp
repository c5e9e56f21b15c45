/*
 * Scans a folder for delivery files and appends one table row for each that passes the name,
 * receipt and header tests, in that order. Busca handles one folder completely, then calls itself
 * for the folders it collected there. Rows are added to whatever the table already holds, so a
 * caller wanting a fresh list must empty it first. File system errors are taken as error codes and
 * end or shorten the listing without being reported.
 */
#include "editing/gravadas/DeclaracoesGravadas.h"

#include "domain/declaracao/CabecalhoDeclaracao.h"
#include "domain/valores/Ni.h"
#include "store/TabelaMemoria.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace {
// NI, "-ZELM-", the year of the program, "-", calendar year, then type and
// situation: the name the generation wizard gives.
const QRegularExpression PadraoNome(QStringLiteral("^.{11,}-ZELM-2016-.{4}-.*-.*\\..*$"));

// Goes through Qt's file name encoding, and textoSistema reverses it, so accented names survive
// the round trip between QString and path.
std::filesystem::path caminhoSistema(const QString &pasta)
{
    return std::filesystem::path(QFile::encodeName(pasta).toStdString());
}

QString textoSistema(const std::filesystem::path &caminho)
{
    return QFile::decodeName(QByteArray::fromStdString(caminho.string()));
}

// The file names of one folder, upper-cased, to tell whether a receipt is
// there whatever its case.
QStringList nomesEmMaiusculas(const std::filesystem::path &pasta)
{
    QStringList nomes;
    std::error_code erro;
    // A folder that cannot be opened yields an empty list, and an error midway ends the loop with
    // the names read so far.
    for (std::filesystem::directory_iterator entrada(pasta, erro), fim; !erro && entrada != fim;
         entrada.increment(erro))
        nomes << textoSistema(entrada->path().filename()).toUpper();
    return nomes;
}

void acrescentaLinha(TabelaMemoria &lista, const QFileInfo &arquivo, const TCabecalhoDeclaracao &cabecalho)
{
    using namespace DeclaracoesGravadas;
    // Sized from Colunas, so the Coluna values can index it; enum and column list must keep the
    // same order.
    TabelaMemoria::Linha linha(Colunas().size());
    // Check digits are recomputed instead of taken from the header: 9 digits plus 2 give a
    // person's 11, and 12 plus 2 a company's 14. NrPfPj keeps the header's own text.
    const QString base = cabecalho.Ni.left(cabecalho.TipoPessoa == 1 ? 9 : 12);
    linha[CpfCnpj] = TNi::FormataNi(base + TNi::CalculaDigitosNi(base));
    linha[Ano] = QString::number(cabecalho.AnoCalendario);
    linha[DataGera] = arquivo.lastModified();
    linha[Hash] = cabecalho.NumeroRecibo;
    // Any declaration type other than "O" is listed as a rectifying one.
    linha[Tipo] =
        cabecalho.TipoDeclaracao == u"O" ? QStringLiteral("Original") : QStringLiteral("Retificadora");
    linha[NomeArquivo] = arquivo.fileName();
    linha[Caminho] = QDir::toNativeSeparators(arquivo.absolutePath());
    linha[Nome] = cabecalho.Nome;
    linha[InPfPj] = QString::number(cabecalho.TipoPessoa);
    linha[NrPfPj] = cabecalho.Ni;
    lista.acrescenta(std::move(linha));
}
} // namespace

namespace DeclaracoesGravadas {

// Built on the first call and shared afterwards. Callers sort the table by these names, so
// renaming one breaks them.
const QStringList &Colunas()
{
    static const QStringList colunas{QStringLiteral("CPF_CNPJ"),  QStringLiteral("ANO"),
                                     QStringLiteral("DATA_GERA"), QStringLiteral("HASH"),
                                     QStringLiteral("TIPO"),      QStringLiteral("NOME_ARQUIVO"),
                                     QStringLiteral("CAMINHO"),   QStringLiteral("NOME"),
                                     QStringLiteral("IN_PF_PJ"),  QStringLiteral("NR_PF_PJ")};
    return colunas;
}

int Busca(TabelaMemoria &lista, const QString &pasta, bool subpastas, bool comRecibo)
{
    const std::filesystem::path raiz = caminhoSistema(pasta);
    int acrescentadas = 0;
    // Taken once per folder, so a receipt counts only when it lies beside its file.
    const QStringList presentes = nomesEmMaiusculas(raiz);
    std::vector<std::filesystem::path> abaixo;
    std::error_code erro;
    for (std::filesystem::directory_iterator entrada(raiz, erro), fim; !erro && entrada != fim;
         entrada.increment(erro)) {
        // Kept apart from erro, since a failure to query one entry must not end the whole loop.
        std::error_code erroTipo;
        // A link to a folder is not followed: a loop of links would never end.
        if (entrada->is_directory(erroTipo) && !entrada->is_symlink(erroTipo)) {
            abaixo.push_back(entrada->path());
            continue;
        }
        const QString nome = textoSistema(entrada->path().filename());
        const QString maiusculo = nome.toUpper();
        // The extension is compared in upper case, but the pattern sees the real name, so "-ZELM-"
        // must be in capitals. "12345678901-ZELM-2016-2015-A-B.dec" passes both tests.
        if (!maiusculo.endsWith(QStringLiteral(".DEC")) || !PadraoNome.match(nome).hasMatch())
            continue;
        // Dropping the four characters of ".DEC" turns "X.DEC" into "X.REC". The comparison below
        // then serves both modes: with comRecibo false a file that has its receipt is skipped,
        // with true one that lacks it.
        const QString recibo = maiusculo.chopped(4) + QStringLiteral(".REC");
        if (presentes.contains(recibo) != comRecibo)
            continue;
        TCabecalhoDeclaracao cabecalho;
        const QFileInfo arquivo(textoSistema(entrada->path()));
        if (LeCabecalhoDeclaracao(cabecalho, arquivo.absoluteFilePath()) != TSituacaoCabecalho::Ok)
            continue;
        acrescentaLinha(lista, arquivo, cabecalho);
        ++acrescentadas;
    }
    // Subfolders are searched after this folder's scan is over, each with its own receipt list,
    // and their counts are added to the total.
    if (subpastas) {
        for (const std::filesystem::path &subpasta : abaixo)
            acrescentadas += Busca(lista, textoSistema(subpasta), true, comRecibo);
    }
    return acrescentadas;
}

} // namespace DeclaracoesGravadas
