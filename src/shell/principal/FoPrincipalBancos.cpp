#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/principal/FoPrincipal.h"
#include "store/ColecaoZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
constexpr int32_t AnoBanco = 2016;
constexpr int32_t VersaoMinima = 100;
constexpr uint16_t MensagemUmIncompativel = 300;
constexpr uint16_t MensagemIncompativeis = 301;
constexpr uint16_t MensagemNaoAbre = 95;
constexpr int LarguraCpf = 9;
constexpr int LarguraCnpj = 12;
constexpr int LarguraRaiz = 8;
constexpr size_t NaturezaPadrao = 8;
const QDate DataZero(1899, 12, 30);

bool pergunta(const QString &texto)
{
    return MostraMensagem(texto, TErro::Confirmacao, TErro::BotoesSimNao, 0) == RespostaMensagem::Sim;
}

// The declaration files of the data folder: "ZELM2016", at least fifteen
// characters of number and year, ".FDB", in any letter case; the catalogue
// and the template are not among them.
QStringList arquivosDeclaracao()
{
    static const QRegularExpression nome(QStringLiteral("^ZELM2016.{15,}\\.FDB$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList encontrados;
    const QStringList todos =
        QDir(PastaPrograma::dados()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &arquivo : todos) {
        const QString maiusculo = arquivo.toUpper();
        if (maiusculo == NomesArquivos::Catalogo.toUpper() || maiusculo == NomesArquivos::Modelo.toUpper())
            continue;
        if (nome.match(arquivo).hasMatch())
            encontrados << arquivo;
    }
    return encontrados;
}

enum class TVersaoArquivo { Compativel, Incompativel, Ilegivel };

TVersaoArquivo versaoDoArquivo(Transacao &transacao)
{
    try {
        Comando consulta(transacao, QStringLiteral("SELECT * FROM VERSAO"));
        consulta.abre();
        if (!consulta.proximo())
            return TVersaoArquivo::Ilegivel;
        const bool compativel = consulta.campo(QStringLiteral("ANO")).inteiro() == AnoBanco &&
                                consulta.campo(QStringLiteral("VERSAO")).inteiro() >= VersaoMinima;
        return compativel ? TVersaoArquivo::Compativel : TVersaoArquivo::Incompativel;
    } catch (const ErroBanco &) {
        return TVersaoArquivo::Ilegivel;
    }
}

// The header row of a declaration's own database, read into the working
// declaration through its lenient setters.
void copiaCabecalho(const Comando &linha, TZelm &declaracao, const QString &arquivo)
{
    const auto campo = [&linha](const char *nome) { return linha.campo(QString::fromLatin1(nome)); };
    declaracao.Limpa();
    declaracao.SetAnoCalendarioTolerante(campo("AN_RETENCA").texto());
    const QString retificadora = campo("IN_RETIFIC").texto();
    declaracao.SetTipoDeclaracaoTolerante(retificadora.isEmpty() ? QStringLiteral("O") : retificadora);
    declaracao.SetSituacaoEspecial(!campo("IN_ENCERRA").nulo() && campo("IN_ENCERRA").inteiro() != 0);
    declaracao.SetNumeroDisquetes(campo("NR_DISQUETES").inteiro());
    declaracao.SetNumeroEstabelecimentos(campo("NR_ESTABES").inteiro());

    const QString tipo = campo("IN_PF_PJ").texto();
    const QString ni = campo("NR_PF_PJ").texto();
    TContribuinte &contribuinte = declaracao.GetContribuinte();
    if (tipo == QStringLiteral("1")) {
        contribuinte.SetBaseTolerante(ni.left(LarguraCpf));
        contribuinte.Nome().SetTextoTolerante(campo("NM_NM_EMPR").texto());
        declaracao.GetNiEstabelecimento().SetBaseTolerante(ni.left(LarguraCpf));
    } else if (tipo == QStringLiteral("2")) {
        contribuinte.SetBaseTolerante(ni.left(LarguraCnpj));
        contribuinte.Nome().SetTextoTolerante(campo("NM_NM_EMPR").texto());
        declaracao.GetRespCnpj().SetBaseTolerante(campo("RESP_NO_CNPJ").texto());
        const QString filial = campo("NR_EST_RESP").texto();
        const bool matriz = filial.isEmpty() || filial == QStringLiteral("0000");
        declaracao.GetNiEstabelecimento().SetBaseTolerante(matriz ? ni.left(LarguraCnpj)
                                                                  : ni.left(LarguraRaiz) + filial);
    }
    declaracao.SetAdministradoraFundos(campo("IN_ADM_FC").inteiro() == 1);
    declaracao.SetDepositariaJudicial(campo("IN_ADVOGADO").inteiro() == 1);
    const QDate evento = campo("DATA_EVENTO").data();
    declaracao.SetDataEvento(
        evento.isValid() && evento > DataZero ? evento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    if (campo("TIPO_EVENTO").inteiro() != 0)
        declaracao.SetTipoEvento(static_cast<int16_t>(campo("TIPO_EVENTO").inteiro()));

    const auto &naturezas = declaracao.GetNaturezas().Lista();
    const int natureza = campo("IN_NATUREZADECLAR").nulo() ? -1 : campo("IN_NATUREZADECLAR").inteiro();
    const bool conhecida = natureza >= 0 && natureza < static_cast<int>(naturezas.size());
    declaracao.SetNaturezaTolerante(&naturezas[conhecida ? static_cast<size_t>(natureza) : NaturezaPadrao]);

    declaracao.SetDataGeracao(campo("DATA_GERA").dataHora());
    declaracao.SetChave(QString());
    declaracao.SetArquivo(arquivo);

    const QString cpfResponsavel = campo("RESP_PF").texto();
    if (!cpfResponsavel.isEmpty()) {
        TResponsavel &responsavel = declaracao.GetResponsavel();
        responsavel.SetBaseTolerante(cpfResponsavel);
        responsavel.Nome().SetTextoTolerante(campo("NM_RESP").texto());
        responsavel.Fone().Ddd().SetTextoTolerante(campo("ED_DDD").texto());
        responsavel.Fone().Numero().SetTextoTolerante(campo("ED_TELEFONE").texto());
        responsavel.Fone().Ramal().SetTextoTolerante(campo("ED_RAMAL").texto());
        responsavel.Fax().Ddd().SetTextoTolerante(campo("ED_DDD").texto());
        responsavel.Fax().Numero().SetTextoTolerante(campo("ED_FAX").texto());
        responsavel.Email().SetTextoTolerante(campo("ED_EMAIL").texto());
    }
}
} // namespace

void TZelm2016::VerificaExistenciaBancos()
{
    const QStringList arquivos = arquivosDeclaracao();
    if (arquivos.isEmpty())
        return;
    const bool um = arquivos.size() == 1;
    const QString oferta =
        um ? QStringLiteral(
                 "Existe 1 arquivo de banco de dados de declaração no diretório de trabalho. Deseja que "
                 "essa declaração fique disponível para trabalho?")
           : QStringLiteral("Existem ") + QString::number(arquivos.size()) +
                 QStringLiteral(
                     " arquivos de banco de dados de declaração no diretório de trabalho. Deseja que "
                     "essas declarações fiquem disponíveis para trabalho?");
    const QDir dados(PastaPrograma::dados());
    if (!pergunta(oferta)) {
        if (pergunta(um ? QStringLiteral("Deseja que este arquivo seja excluído?")
                        : QStringLiteral("Deseja que estes arquivos sejam excluídos?")))
            for (const QString &arquivo : arquivos)
                QFile::remove(dados.filePath(arquivo));
        return;
    }

    // Only a file whose version row was read and found to be of another
    // edition may be deleted; one that cannot be read is only reported.
    bool perguntouExclusao = false;
    bool excluirIncompativeis = false;
    QStringList incompativeis;
    QStringList ilegiveis;
    TErros erros;
    TZelm declaracao;
    declaracao.SetErros(&erros);
    const Credenciais credenciais = CredenciaisPrograma();
    for (const QString &arquivo : arquivos) {
        const QString caminho = dados.filePath(arquivo);
        Conexao banco;
        try {
            banco.conecta(caminho, credenciais);
        } catch (const ErroBanco &) {
            ilegiveis << arquivo;
            continue;
        }
        Transacao transacao(banco);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        const TVersaoArquivo versao = versaoDoArquivo(transacao);
        if (versao == TVersaoArquivo::Ilegivel) {
            QApplication::restoreOverrideCursor();
            ilegiveis << arquivo;
            continue;
        }
        if (versao == TVersaoArquivo::Incompativel) {
            QApplication::restoreOverrideCursor();
            incompativeis << caminho;
            if (!perguntouExclusao) {
                perguntouExclusao = true;
                excluirIncompativeis = pergunta(
                    QStringLiteral("Deseja que os arquivos com versão do banco de dados incompatível com "
                                   "esta versão do programa sejam excluídos?"));
            }
            continue;
        }
        try {
            Comando linha(transacao,
                          QStringLiteral("SELECT * FROM ZELMS ORDER BY IN_PF_PJ, NR_PF_PJ, AN_RETENCA"));
            linha.abre();
            if (linha.proximo())
                copiaCabecalho(linha, declaracao, arquivo);
            linha.fecha();
            transacao.desfaz();
            if (!declaracao.GetArquivo().isEmpty())
                ColecaoCatalogo().GravaCatalogo(declaracao);
        } catch (const ErroBanco &) {
            // A row that cannot be copied is skipped.
        } catch (const TErro &) {
            // Nor can one whose values the declaration refuses.
        }
        declaracao.SetArquivo(QString());
        QApplication::restoreOverrideCursor();
    }

    if (incompativeis.size() == 1)
        MostraMensagem(TErro::FormataMensagem(MensagemUmIncompativel, QString()), TErro::Informacao,
                       TErro::BotoesOk, 0);
    else if (incompativeis.size() > 1)
        MostraMensagem(TErro::FormataMensagem(MensagemIncompativeis, QString::number(incompativeis.size())),
                       TErro::Informacao, TErro::BotoesOk, 0);
    for (const QString &arquivo : ilegiveis)
        MostraMensagem(TErro::FormataMensagem(MensagemNaoAbre, arquivo), TErro::Erro, TErro::BotoesOk, 0);
    if (excluirIncompativeis)
        for (const QString &caminho : incompativeis)
            QFile::remove(caminho);
}
