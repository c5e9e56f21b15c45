/*
 * Prepares one writing of the delivery file and passes it to TfoGravacao, which does the writing.
 * GravaArquivo runs its checks from the receipt folder to the disk space to the open database, and
 * the first that fails ends the run before a writer exists. The receipt search and the naming
 * functions build the same folder and file name from the declaration, so the three must change
 * together. The path of the last file written is shared by all objects of the class, while the
 * error text and the free-space measure belong to each object.
 */
#include "delivery/ArquivoZelm.h"

#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "store/Colecao.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <filesystem>
#include <system_error>

namespace {
// Goes both into the receipt's name and into the writer's reference year, so the two stay equal.
const QString Exercicio = QStringLiteral("2016");

// The rows the writer walks, which size its progress.
const char *const ContagensProgresso[] = {
    "SELECT COUNT(ZELM_ITEM_DK) AS QTDE FROM ZELM_ITENS",
    "SELECT COUNT(TREM_ID) AS QTDE FROM TB_REMESSA",
    "SELECT COUNT(TPD_ID) AS QTDE FROM TB_PS_DEPENDENTE",
    "SELECT COUNT(RRA_ITEM_ID) AS QTDE FROM RRA_ITEM",
};

// A static local is built on first use, and is empty until a writing succeeds.
QString &UltimoArquivo()
{
    static QString caminho;
    return caminho;
}

std::filesystem::path CaminhoSistema(const QString &caminho)
{
    return std::filesystem::path(QFile::encodeName(caminho).toStdString());
}

// The free bytes of the file system that holds the folder, or of its
// nearest existing parent; 0 when it cannot be read.
int64_t EspacoLivreDoSistema(const QString &pasta)
{
    // The path is made absolute and clean first, so that each step up removes one real folder and
    // the loop ends at the root at the latest. With only /a existing, /a/b/c is measured at /a.
    QFileInfo existente(QDir::cleanPath(QFileInfo(pasta).absoluteFilePath()));
    while (!existente.exists() && !existente.isRoot())
        existente = QFileInfo(existente.absolutePath());
    const QStorageInfo unidade(existente.absoluteFilePath());
    return unidade.isValid() && unidade.isReady() ? unidade.bytesAvailable() : 0;
}

int64_t QuantidadeProgresso(Conexao &conexao)
{
    Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
    int64_t total = 0;
    for (const char *sql : ContagensProgresso) {
        Comando contagem(transacao, QString::fromLatin1(sql));
        contagem.abre();
        if (contagem.proximo())
            total += contagem.campo(QStringLiteral("QTDE")).inteiro64();
    }
    return total;
}
} // namespace

// Removing a file that is not there just answers false, so a data folder without a leftover needs
// no test.
TArquivoZelm::TArquivoZelm() : m_espacoLivre(EspacoLivreDoSistema)
{
    QFile::remove(QDir(PastaPrograma::dados()).filePath(NomesArquivos::Recibo));
}

// Any type other than "R" is named as an original. For NI 123 and calendar year 2015, an original
// without special situation gives "123-ZELM-2016-2015-ORIGI-NORMAL.rec".
QString TArquivoZelm::NomeRecibo(const TZelm &declaracao)
{
    const QString tipo =
        declaracao.GetTipoDeclaracao() == u"R" ? QStringLiteral("-RETIF") : QStringLiteral("-ORIGI");
    QString situacao = QStringLiteral("-NORMAL");
    if (declaracao.GetSituacaoEspecial())
        situacao = declaracao.GetContribuinte().GetTipo() == tniCpf ? QStringLiteral("-ESPOLIOSAIDA")
                                                                    : QStringLiteral("-EXTINCAO");
    return declaracao.GetContribuinte().GetNi() + QStringLiteral("-ZELM-") + Exercicio + u'-' +
           declaracao.GetAnoCalendario() + tipo + situacao + QStringLiteral(".rec");
}

// Only composes the path, one folder per NI and calendar year; nothing is created on disk.
QString TArquivoZelm::PastaDeclaracao(const TZelm &declaracao, const QString &raiz)
{
    return QDir(raiz).filePath(NomesArquivos::PastaDeclaracoesGravadas + u'/' +
                               NomesArquivos::PastaSistemaGravadas + u'/' +
                               declaracao.GetContribuinte().GetNi() + u'/' + declaracao.GetAnoCalendario());
}

TArquivoZelm::TRecibo TArquivoZelm::NomeArquivoRecibo(const TZelm &declaracao, const QString &raiz) const
{
    const std::filesystem::path pasta = CaminhoSistema(PastaDeclaracao(declaracao, raiz));
    const QString nome = NomeRecibo(declaracao);
    std::error_code erro;
    std::filesystem::directory_iterator entrada(pasta, erro);
    // A folder that does not exist means no receipt, but any other failure must not pass for that,
    // or a delivered declaration could be written again.
    if (erro)
        return erro == std::errc::no_such_file_or_directory ? TRecibo::Ausente : TRecibo::ErroLeitura;
    // The receipt is left by another program: its name may come in any case.
    for (; entrada != std::filesystem::directory_iterator(); entrada.increment(erro)) {
        const QString encontrado = QFile::decodeName(entrada->path().filename().string().c_str());
        if (encontrado.compare(nome, Qt::CaseInsensitive) == 0)
            return TRecibo::Existe;
    }
    // A failed increment turns the iterator into the end one and ends the loop, so only the error
    // code tells a broken listing from a complete one.
    return erro ? TRecibo::ErroLeitura : TRecibo::Ausente;
}

// With 175400 bytes free, (175400 - 102400) / 730 gives 100 records: an estimate of 99 fits, one
// of 100 does not. Unreadable space counts as 0 and gives a negative capacity, which refuses any
// estimate from zero up.
bool TArquivoZelm::CabeNoDisco(const QString &pasta, int64_t estimativaRegistros) const
{
    const int64_t livre = m_espacoLivre(pasta);
    const int64_t capacidade = (livre - ReservaEspaco) / BytesPorRegistro;
    return capacidade > estimativaRegistros;
}

uint16_t TArquivoZelm::ImportaArquivo(const bool *, bool, TColecaoZelm &, uint8_t,
                                      const std::function<void(int)> &,
                                      const std::function<void(const QString &)> &, QString &,
                                      const QString &, TZelm &, TContadoresImportacaoAnterior &,
                                      const DecisaoItem &, const QString &)
{
    return 0;
}

uint16_t TArquivoZelm::GravaArquivo(QString &caminho, TZelm &declaracao, const TGeracaoArquivo &geracao)
{
    // Cleared first, so that a run refused for its receipt or for space does not show the text of
    // an earlier one.
    m_mensagemErro.clear();
    switch (NomeArquivoRecibo(declaracao, geracao.raizDeclaracoesGravadas)) {
    case TRecibo::Existe:
        return ReciboExistente;
    case TRecibo::ErroLeitura:
        m_mensagemErro = QStringLiteral("erro inesperado");
        return NaoCriado;
    case TRecibo::Ausente:
        break;
    }
    if (!CabeNoDisco(QFileInfo(caminho).absolutePath(), geracao.estimativaRegistros))
        return SemEspaco;

    Conexao *banco = TColecao::ObtemBancoDeclaracao();
    if (banco == nullptr || !banco->conectada()) {
        m_mensagemErro = QStringLiteral("erro inesperado");
        return NaoCriado;
    }

    TParametrosGravacao parametros;
    parametros.arquivoBanco = banco->arquivo();
    // The first four characters of a chosen declaration are its year: "2015123" gives "2015".
    // Without a choice the open declaration's own year serves.
    const QString ano =
        geracao.declaracoes.isEmpty() ? declaracao.GetAnoCalendario() : geracao.declaracoes.first().left(4);
    parametros.anoConsulta = ano;
    parametros.anoCalendario = ano;
    parametros.anoReferencia = Exercicio;
    parametros.tipoDeclaracao = declaracao.GetTipoDeclaracao();
    parametros.numeroRecibo = declaracao.GetNrRecibo().GetTexto().left(10);
    parametros.uf = geracao.uf;
    parametros.copiaTxt = geracao.copiaTxt;
    parametros.tipoImpressao = geracao.tipoImpressao;
    parametros.maximoProgresso = QuantidadeProgresso(*banco);

    TfoGravacao gravacao(parametros, geracao.retornos);
    const uint16_t resultado = gravacao.GravaDeclaracao(caminho);
    m_mensagemErro = gravacao.MensagemErro();
    // Only a file really written has a generation date.
    if (resultado == Gravado) {
        // The path is kept only now, after the writer has settled its extension; a failed run
        // leaves the previous path in place.
        declaracao.AtribuiDataGeracao();
        UltimoArquivo() = caminho;
    }
    return resultado;
}

// The reference follows later writings, so a caller that needs this run's path afterwards must
// copy it.
const QString &TArquivoZelm::UltimoArquivoGravado()
{
    return UltimoArquivo();
}

// An empty function brings the system's measure back, since calling an empty std::function in
// CabeNoDisco would throw.
void TArquivoZelm::DefineEspacoLivre(std::function<int64_t(const QString &pasta)> espacoLivre)
{
    m_espacoLivre = espacoLivre ? std::move(espacoLivre) : EspacoLivreDoSistema;
}
