#pragma once

#include "shell/impressao/ProtocoloRelatorio.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

#include <QString>

#include <memory>

class Comando;
class TBanda;
class TColecaoZelm;
class TResumo;

// "FoRelatoGerencial": one block per declaration of the catalogue, each read
// from its own database file through a connection of the report's own (so
// the declaration open in the main window plays no part): identification,
// quantities of beneficiaries and sources, totals and revenue codes. A file
// that cannot be attached is reported and left out.
class TFoRelatoGerencial : public TFormRelatorio
{
public:
    TFoRelatoGerencial();
    ~TFoRelatoGerencial() override;

    // "1889" joins the codes of a declaration with accumulated income in its
    // place in text order; each code is followed by a blank.
    static QString TextoCodigos(const QStringList &codigos, bool comRra);

private:
    void CriaBandas();
    void CriaIdentificacao(TBanda &banda);
    TBanda &CriaTotais(TBanda &pai, const QString &nome, const QStringList &titulos,
                       const QStringList &linhas);
    bool PrecisaDados();
    bool ConectaDeclaracao();
    void PreencheBloco();

    std::unique_ptr<Transacao> m_transacaoCatalogo;
    std::unique_ptr<Comando> m_catalogo;
    Conexao m_banco;
    // Declarations of the catalogue and those walked, for the progress.
    int64_t m_quantidade = 0;
    int64_t m_feitas = 0;
    TBanda *m_detalhe = nullptr;
    TBanda *m_totais = nullptr;
    TBanda *m_compensacao = nullptr;
    TBanda *m_exterior = nullptr;
    TBanda *m_planos = nullptr;
    TBanda *m_codigos = nullptr;
};

void ImprimeRelatorioGerencial(TColecaoZelm &catalogo, bool visualizar);
