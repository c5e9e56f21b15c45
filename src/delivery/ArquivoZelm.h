#pragma once

#include "delivery/Gravacao.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class TColecaoZelm;
class TZelm;
class TZelmItem;

// The counters an import of a declaration of previous years fills.
struct TContadoresImportacaoAnterior
{
    int32_t declaracoes = 0;
    int32_t adicionados = 0;
    int32_t substituidos = 0;
    int32_t consolidados = 0;
    int32_t rejeitados = 0;
    int32_t registrosRejeitados = 0;
    int32_t fundos = 0;
    int32_t processos = 0;
    int32_t avisos = 0;
};

// What the generation wizard hands to one writing of the delivery file.
struct TGeracaoArquivo
{
    // The declarations chosen, each a calendar year followed by the
    // declarant's NI base; the first gives the run's year.
    QStringList declaracoes;
    // The folder that holds "Declaracoes Gravadas QVT", where the receipts
    // of delivered declarations are looked for.
    QString raizDeclaracoesGravadas;
    // The records the last verification counted.
    int64_t estimativaRegistros = 0;
    bool copiaTxt = false;
    QString uf;
    // The report kind of the apostrophe rule of names (see TParametrosGravacao).
    int tipoImpressao = 0;
    TRetornosGravacao retornos;
};

// The declaration-file object between the generation wizard and the
// writer: the receipt-exists test, the free-space rule, the run's
// parameters, the generation date and the receipt hand-over file.
class TArquivoZelm
{
public:
    // Result codes of GravaArquivo (message numbers).
    static constexpr uint16_t Gravado = TfoGravacao::Gravado;
    static constexpr uint16_t SemEspaco = 99;
    static constexpr uint16_t ReciboExistente = 100;
    static constexpr uint16_t Cancelado = TfoGravacao::Cancelado;
    static constexpr uint16_t NaoCriado = TfoGravacao::NaoCriado;

    // Bytes kept free and bytes allowed per record by the free-space rule.
    static constexpr int64_t ReservaEspaco = 102400;
    static constexpr int64_t BytesPorRegistro = 730;

    enum class TRecibo { Ausente, Existe, ErroLeitura };

    // Deletes a leftover receipt hand-over file of the data folder.
    TArquivoZelm();

    // The receipt file of the declaration, under the folder of delivered
    // declarations in raiz; its name is matched without regard to case.
    // ErroLeitura when the folder cannot be read.
    TRecibo NomeArquivoRecibo(const TZelm &declaracao, const QString &raiz) const;
    // Where the delivery file and its receipt are kept, and the receipt's name.
    static QString PastaDeclaracao(const TZelm &declaracao, const QString &raiz);
    static QString NomeRecibo(const TZelm &declaracao);

    // Whether the free space of the file system that holds the folder takes
    // more records than the estimate.
    bool CabeNoDisco(const QString &pasta, int64_t estimativaRegistros) const;

    // Writes the delivery file of the open declaration; the path's
    // extension becomes "DEC". 0 written, 99 not enough free space, 100 the
    // receipt exists (nothing written), 102 declined or cancelled, 236 the
    // file could not be created, its receipt could not be looked for, or
    // the run failed (MensagemErro() tells why). Shows no message.
    uint16_t GravaArquivo(QString &caminho, TZelm &declaracao, const TGeracaoArquivo &geracao);
    const QString &MensagemErro() const { return m_mensagemErro; }

    // What the import of a declaration of previous years is given: the
    // caller's cancel flag, whether the file was packed, the catalogue, the
    // origin kind (0, or 2 for the older packed formats), its progress and
    // text, the name of the error copy, the file, the work declaration, the
    // counters, the decision over a beneficiary already stored and the
    // header's year. This edition imports nothing, leaves the counters and
    // the name as they are and answers 0 (else a message number).
    using DecisaoItem =
        std::function<void(const TZelmItem &atual, TZelmItem &importado, TZelmItem &consolidado)>;
    static uint16_t ImportaArquivo(const bool *cancelado, bool compactado, TColecaoZelm &catalogo,
                                   uint8_t origem, const std::function<void(int percentual)> &progresso,
                                   const std::function<void(const QString &texto)> &rotulo, QString &texto,
                                   const QString &caminho, TZelm &declaracao,
                                   TContadoresImportacaoAnterior &contadores, const DecisaoItem &decisao,
                                   const QString &ano);

    // The path of the last delivery file written, for a sending that is
    // given no file.
    static const QString &UltimoArquivoGravado();

    // Test hook: the free bytes of the file system that holds a folder.
    void DefineEspacoLivre(std::function<int64_t(const QString &pasta)> espacoLivre);

private:
    std::function<int64_t(const QString &pasta)> m_espacoLivre;
    QString m_mensagemErro;
};
