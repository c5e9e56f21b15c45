// The item collection in bulk work: items saved in bulk mode through
// TColecaoZelmItem against the raw INSERT of the same rows, and the items
// read back with the sequential listing against one raw SELECT of the item
// table with each item's beneficiary name, which every loaded item carries;
// each path runs alternately with its floor.
// Declarations of a tenth of the items and of all of them are read
// each in a child process of its own, so that the growth of the peak
// resident memory between the two is the path's own.

#include "DeclaracaoBench.h"
#include "LinhaItem.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/CodigoRetencao.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/Ni.h"
#include "store/Colecao.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {
const QString Codigo = QStringLiteral("0561");
// Used both for the declaration's year and in its file name, so the two agree.
const QString Ano = QStringLiteral("2015");
const QString ArgLe = QStringLiteral("--le");
const QString ArgPiso = QStringLiteral("--piso");

// Nine digits for the n used here, to which the two check digits are added: n = 1 gives 100000001.
// Distinct n give distinct beneficiaries.
QString base(int n)
{
    return QString::number(100'000'000 + n);
}

// A declarant of its own per size, so that each size has its own file.
QString cnpjDoTamanho(int itens)
{
    return DeclaracaoBench::cnpjDoTamanho(itens, u'1');
}

// Built from the size alone, so the parent that saves and the child that reads reach the same file
// without passing its name. It depends on the program folder, which must be set before the call.
QString arquivoDoTamanho(int itens)
{
    return QDir(PastaPrograma::dados())
        .filePath(QStringLiteral("ZELM2016") + cnpjDoTamanho(itens) + Ano + QStringLiteral(".FDB"));
}

// The program's own credentials as Latin-1 bytes, the form the raw side takes, so both sides log
// in as the same user.
PisoFirebird::Login login()
{
    const Credenciais credenciais = CredenciaisPrograma();
    return {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
}
// Revenue codes read once from the declaration's own CODRET.
class CodigosDoBanco : public IBuscaCodigoRetencao
{
public:
    explicit CodigosDoBanco(const QString &arquivo) : m_arquivo(arquivo) {}

    // Looks in the map first and goes to the database only on a miss, so in a bulk save with one
    // code the query runs once and the other lookups cost a map search.
    bool BuscaCodigo(TCodigoRetencao &codigo) override
    {
        // The year is left out of the key, which holds because the declarations here have a single
        // year; with more than one, rows of different years would be confused.
        const QString chave = codigo.GetAnexo() + codigo.GetCodigo();
        auto achado = m_linhas.find(chave);
        if (achado == m_linhas.end()) {
            // The connection, the transaction and the query are local to the miss and close with
            // it; just the row read is kept.
            Conexao conexao;
            conexao.conecta(m_arquivo, CredenciaisPrograma());
            Transacao transacao(conexao);
            Comando consulta(transacao, QStringLiteral("SELECT DEDUCAO, RENDIMENTOS_ISENTOS, SUBJUDICE, "
                                                       "DECIMO_TERCEIRO, PF_PJ_AMBOS FROM CODRET "
                                                       "WHERE ANO = ? AND ANEXO = ? AND COD_RETENCAO = ?"));
            consulta.defineParametro(0, codigo.GetAno());
            consulta.defineParametro(1, codigo.GetAnexo());
            consulta.defineParametro(2, codigo.GetCodigo());
            consulta.abre();
            // A code without a row is answered with false and not remembered, so asking for it
            // again queries again.
            if (!consulta.proximo())
                return false;
            TLinhaCodRet linha;
            linha.CodRetencao = codigo.GetCodigo();
            linha.Ano = codigo.GetAno();
            linha.Anexo = codigo.GetAnexo();
            // Columns are read by position, 0 to 4, and must follow the order of the SELECT list
            // above.
            linha.Deducao = consulta.campo(0).texto();
            linha.RendimentosIsentos = consulta.campo(1).texto();
            linha.SubJudice = consulta.campo(2).texto();
            linha.DecimoTerceiro = consulta.campo(3).texto();
            linha.PfPjAmbos = consulta.campo(4).texto();
            achado = m_linhas.emplace(chave, linha).first;
        }
        // Reached on a hit and on a miss alike, since the emplace above leaves achado at the new
        // row.
        codigo.CarregaLinha(achado->second, 0);
        return true;
    }

private:
    QString m_arquivo;
    std::map<QString, TLinhaCodRet> m_linhas;
};

// The set of collections the benchmark installs in place of the program's: the item collection is
// the real one, but revenue codes come from CodigosDoBanco, so the save is measured with that
// lookup cached. It keeps a reference to the declaration, which must outlive it.
class ColecoesBench : public TColecoesZelm
{
public:
    ColecoesBench(TZelm &declaracao, const QString &arquivo)
        : TColecoesZelm(declaracao), m_declaracao(declaracao), m_codigos(arquivo)
    {
    }

    std::unique_ptr<IColecoesFonte> CriaColecoesFonte(TZelmAnexo &fonte) override
    {
        return std::make_unique<Fonte>(*this, fonte);
    }

private:
    // The collections of one source. It refers to the enclosing object for the transaction, the
    // summaries and the codes, so it must not outlive it.
    class Fonte : public IColecoesFonte
    {
    public:
        Fonte(ColecoesBench &colecoes, TZelmAnexo &fonte) : m_colecoes(colecoes), m_fonte(fonte) {}
        TColecaoZelmItem &Itens() override
        {
            // Made on first use and kept, so repeated calls return the same collection with its
            // modes and position. Each summary the items produce is passed on to the declaration's
            // summary collection.
            if (!m_itens)
                m_itens = std::make_unique<TColecaoZelmItem>(
                    m_colecoes.m_declaracao, m_fonte, m_colecoes.TransacaoColecoes(),
                    [this](TResumo &resumo) { m_colecoes.Resumos().SalvaResumo(resumo); });
            return *m_itens;
        }
        // One lookup for all the sources, owned by the enclosing object, so its cached rows
        // survive a release of the items.
        IBuscaCodigoRetencao &CodigosRetencao() override { return m_colecoes.m_codigos; }
        // Destroys the collection, so a reference obtained earlier from Itens is dead after this;
        // the next call makes a new one.
        void LiberaItens() override { m_itens.reset(); }
        void LiberaCodigosRetencao() override {}

    private:
        ColecoesBench &m_colecoes;
        TZelmAnexo &m_fonte;
        std::unique_ptr<TColecaoZelmItem> m_itens;
    };

    TZelm &m_declaracao;
    CodigosDoBanco m_codigos;
};

// The item row n: a salary with official pension, tax withheld and the 13th.
void preencheItem(TZelmItem &item, int n)
{
    // The same object is saved again and again, so the key is emptied to keep one left by the
    // previous save from passing to the next item.
    item.SetChave(QString());
    item.Beneficiario().SetNi(base(n) + TNi::CalculaDigitosCpf(base(n)));
    item.Beneficiario().Nome().SetTexto(QStringLiteral("BENEFICIÁRIO"));
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
        // Varies with n between 2000 and 2999 and is the same in each month: n = 1 gives 2001, n =
        // 999 gives 2999 and n = 1000 is back at 2000.
        item.Tributaveis().GetRendimento(mes).SetValor(Dinheiro::deInteiro(2000 + n % 1000));
        item.Tributaveis().GetDeducaoPO(mes).SetValor(Dinheiro::deInteiro(220));
        // Given in cents: 7550 is 75.50.
        item.Tributaveis().GetImpostoRetido(mes).SetValor(Dinheiro::deCentavos(7550));
    }
}

// Ties the declaration to the file of its size. It has to run before the first Itens call, which
// gets its collections from the factory installed at the end.
void preparaDeclaracao(TZelm &declaracao, int itens)
{
    declaracao.GetContribuinte().SetNi(cnpjDoTamanho(itens));
    declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("DECLARANTE LTDA"));
    declaracao.SetAnoCalendario(Ano);
    declaracao.SetChave(QStringLiteral("1"));
    declaracao.SetArquivo(QFileInfo(arquivoDoTamanho(itens)).fileName());
    // The factory takes no declaration until it is called, and it carries the size by value, so
    // each size needs its own call of this function.
    InstalaFabricaColecoes(
        [itens](TZelm &zelm) { return std::make_unique<ColecoesBench>(zelm, arquivoDoTamanho(itens)); });
}

// Seconds to save `itens` items in bulk mode.
double gravaEmLote(int itens)
{
    TZelm declaracao;
    preparaDeclaracao(declaracao, itens);
    // Started before the collection is obtained, so the time includes opening it as well as the
    // saves.
    QElapsedTimer relogio;
    relogio.start();
    TColecaoZelmItem &colecao = Itens(declaracao);
    colecao.SetModoSequencial(true);
    colecao.SetModoInterativo(false);
    TZelmItem item(declaracao, declaracao);
    item.CodigoRetencao().SetCodigo(Codigo);
    for (int n = 1; n <= itens; ++n) {
        preencheItem(item, n);
        colecao.SalvaItem(item);
    }
    // Released before the clock is read, so the end of the bulk save is part of the time.
    declaracao.LiberaColecoes();
    return relogio.elapsed() / 1000.0;
}

// A child run: the sequential load through the collection or the raw read.
int executaFilho(const QString &modo, const QString &pasta, int itens)
{
    // Comes first because the paths of both branches are built from this folder.
    PastaPrograma::defineParaTestes(pasta);
    Relato::Filho filho;
    if (modo == ArgPiso) {
        Relato::zeraPico();
        // Same rows in the same key order as the collection's listing. The LEFT JOIN keeps an item
        // whose beneficiary has no row, so the count stays that of the item table.
        const PisoFirebird::Leitura leitura =
            PisoFirebird::le(arquivoDoTamanho(itens), login(),
                             QByteArrayLiteral("SELECT I.*, B.NM_NM_EMPR FROM ZELM_ITENS I LEFT JOIN "
                                               "BENEFICIARIOS B ON B.IN_PF_PJ = I.E_IN_PF_PJ AND "
                                               "B.NR_PF_PJ = I.E_NR_PF_PJ ORDER BY I.ZELM_ITEM_DK"));
        filho = {leitura.linhas, leitura.segundos, 0};
    } else {
        TZelm declaracao;
        preparaDeclaracao(declaracao, itens);
        // The attach is start-up work, outside the clock as in the floor.
        TColecaoZelmItem &colecao = Itens(declaracao);
        // Placed after the attach, so the peak reported is that of the reading and not of the
        // start-up.
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        // Order and mode are chosen before the first load, as they decide how the listing is
        // opened.
        colecao.SetOrdem(TColecaoZelmItem::OrdemChave);
        colecao.SetModoSequencial(true);
        TZelmItem item(declaracao, declaracao);
        colecao.CarregaPrimeiro(item);
        // The end is tested after each load and the item counted before the next one, so the load
        // that runs into the end is not counted and an empty table gives 0.
        while (!colecao.EstaNoFim()) {
            ++filho.vistos;
            colecao.CarregaProximo(item);
        }
        filho.segundos = relogio.elapsed() / 1000.0;
        declaracao.LiberaColecoes();
    }
    // Read for both branches, in place of the 0 the floor's result carried until here.
    filho.picoKb = Relato::picoMemoriaKb();
    Relato::imprimeFilho(filho);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        // Program name, mode, folder and size: four arguments mark a child, and another count
        // means the parent.
        if (argumentos.size() == 4)
            return executaFilho(argumentos.at(1), argumentos.at(2), argumentos.at(3).toInt());

        const int itens = Relato::linhas(100'000);
        const int decimo = itens / 10;
        QTemporaryDir pasta;
        if (!pasta.isValid() || !QDir(pasta.path()).mkpath(QStringLiteral("DADOS")))
            throw std::runtime_error("pasta temporária não criada");
        PastaPrograma::defineParaTestes(pasta.path());
        const QString modelo =
            QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QStringLiteral("ZELM2016PD.FDB"));
        QFile::copy(modelo, PastaPrograma::modelo());
        // QFile::copy carries the permissions over, so a read-only template would give a copy
        // nobody could write to; the owner's rights are set explicitly.
        QFile(PastaPrograma::modelo()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // Each save starts as the first one does: the floor on a fresh copy
        // of the template, made outside its clock, and our path with no
        // file, which it makes from the template itself.
        const QString arquivoPiso = QDir(PastaPrograma::dados()).filePath(QStringLiteral("PISO.FDB"));
        // Inserts the same number of rows as the collection, and is handed the collection's own
        // LimiteLote. The copy is removed first because QFile::copy does not overwrite.
        const auto pisoGravacao = [&]() -> Relato::Filho {
            QFile::remove(arquivoPiso);
            QFile::copy(PastaPrograma::modelo(), arquivoPiso);
            QFile(arquivoPiso).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            // The count is the number asked for, and the peak stays 0: both sides of this
            // comparison run in the parent, where one process's peak could not be told apart
            // between them.
            return {itens,
                    PisoFirebird::executa(arquivoPiso, login(), LinhaItem::insercao().toLatin1(), itens,
                                          TColecaoZelmItem::LimiteLote, LinhaItem::preencheBruta),
                    0};
        };
        const auto gravacao = [&]() -> Relato::Filho {
            QFile::remove(arquivoDoTamanho(itens));
            const double segundos = gravaEmLote(itens);
            // The next round deletes this file, so the connection to it is closed here, after the
            // time has been taken.
            TColecao::LiberaConexoes();
            return {itens, segundos, 0};
        };
        // Its time is discarded: this save is there to leave the smaller file for the reading runs
        // below.
        gravaEmLote(decimo);
        TColecao::LiberaConexoes();
        // Besides comparing, this leaves the full-size file the children read later, since the
        // collection's side runs last in each round.
        Relato::compara(
            QStringLiteral("gravação em lote pela coleção de itens"), QStringLiteral("%1 itens").arg(itens),
            QStringLiteral("%1 itens salvos por TColecaoZelmItem em modo de lote; piso: o INSERT bruto "
                           "das mesmas linhas")
                .arg(itens),
            Relato::intercala(pisoGravacao, gravacao), 2.5);
        TColecao::LiberaConexoes();

        const auto filho = [&](const QString &modo, int tamanho) {
            return [&pasta, modo, tamanho] {
                return Relato::executaFilho({modo, pasta.path(), QString::number(tamanho)});
            };
        };
        // Both sizes are kept because the memory figure at the end is the difference between them.
        Relato::Par pares[2];
        const int tamanhos[2] = {decimo, itens};
        for (int i = 0; i < 2; ++i) {
            pares[i] = Relato::intercala(filho(ArgPiso, tamanhos[i]), filho(ArgLe, tamanhos[i]));
            // Both sides must have seen each item, otherwise the ratio would set different amounts
            // of work against each other.
            if (pares[i].caminho.vistos != tamanhos[i] || pares[i].piso.vistos != tamanhos[i])
                throw std::runtime_error("a leitura não viu todos os itens");
            Relato::compara(
                QStringLiteral("carga sequencial pela coleção de itens"),
                QStringLiteral("%1 itens").arg(tamanhos[i]),
                QStringLiteral("itens carregados por CarregaPrimeiro/CarregaProximo em ordem de "
                               "chave; piso: SELECT dos itens com o nome do beneficiário "
                               "(LEFT JOIN BENEFICIARIOS) em ordem de chave pela interface bruta"),
                pares[i], 2.0);
        }
        // Differences are in kB and divided by 1024: a path growing by 6,144 kB counts as 6 MB,
        // and with a floor growing by 2,048 kB, or 2 MB, the target is 12 MB.
        Relato::memoria(
            QStringLiteral("memória da carga sequencial"),
            QStringLiteral("pico de memória do trabalho com %1 itens menos o pico com %2, cada um no "
                           "seu processo; piso: a mesma diferença do SELECT bruto")
                .arg(itens)
                .arg(decimo),
            static_cast<double>(pares[1].caminho.picoKb - pares[0].caminho.picoKb) / 1024.0,
            static_cast<double>(pares[1].piso.picoKb - pares[0].piso.picoKb) / 1024.0, 10.0);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_colecao_itens: %s\n", erro.what());
        return 1;
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_colecao_itens: %s\n", erro.what());
        return 1;
    }
    return 0;
}
