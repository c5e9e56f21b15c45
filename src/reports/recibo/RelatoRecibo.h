#pragma once

#include "reports/recibo/ExtratoRecibo.h"
#include "reports/recibo/NotificacaoRecibo.h"
#include "reports/recibo/ReciboEntrega.h"
#include "shell/impressao/ProtocoloRelatorio.h"

#include <QString>
#include <QStringList>

class TBanda;
class TArquivoTexto;

// "FoRelatoRecibo": the delivery receipt of each delivered declaration
// chosen, read back from its delivery file and checked against it and its
// receipt file before anything prints: the extract, the responsible person
// and the reception; the receipt number and instructions; the pending
// items; the notice and summons of a late or incorrect declaration, and
// then its payment slip. Printed straight to the printer, never previewed.
class TFoRelatoRecibo : public TFormRelatorio
{
public:
    TFoRelatoRecibo();

    // One delivery file (or its receipt), named as the user chose it.
    void ImprimePassagem(const QString &nome);

    // The receipt's name (.REC) and the delivery file's (.DEC) for a name
    // as given; each an existing file of that name in any case when there
    // is one.
    static QString NomeRecibo(const QString &nome);
    static QString NomeDeclaracao(const QString &nome);

private:
    void CriaBandas();
    TBanda &CriaItens(TBanda &banda, int primeiro, const QList<std::pair<QString, int>> &secoes);
    void CriaBlocoTitulo(TBanda &banda, const QString &prefixo);
    void CriaResumo();
    void CriaSegundaPagina(TBanda &banda);
    void CriaPendencias(TBanda &banda);
    void CriaNotificacao(TBanda &banda);
    void CriaIntimacao(TBanda &banda);
    void CriaRodape();

    void PreencheExtrato();
    void PreencheBlocoTitulo(TBanda &banda, const QString &prefixo);
    // Moves the responsible person's rows below the name down by that much.
    void DesceLinhasResponsavel(double deslocamento);
    void PreencheRecepcao();
    void PreenchePendencias();
    void LigaSecoesNotificacao();
    void PreencheNotificacao();
    void PreencheIntimacao();
    void DefineTextosPorTipo();
    void AjustaCabecalho(TBanda &banda, bool &imprime);
    bool Imprime();
    void ImprimeGuia();

    TExtratoDeclaracao m_extrato;
    TReciboEntrega m_recibo;
    TNotificacao m_notificacao;
    bool m_comRecepcao = false;
    bool m_cabecalhoLigado = true;
    int m_fundo = 0;
    int m_totalPaginas = 0;
    bool m_secoesNotificacao = false;

    TBanda *m_cabecalho = nullptr;
    TBanda *m_extratoBanda = nullptr;
    TBanda *m_compensacao = nullptr;
    TBanda *m_planos = nullptr;
    TBanda *m_exterior = nullptr;
    TBanda *m_fundos = nullptr;
    TBanda *m_tituloFundos = nullptr;
    TBanda *m_linhaFundos = nullptr;
    TBanda *m_resumo = nullptr;
    TBanda *m_observacao = nullptr;
    TBanda *m_pendencias = nullptr;
    TBanda *m_autoInfracao = nullptr;
    TBanda *m_intimacao = nullptr;
    TBanda *m_rodape = nullptr;
};

// Prints the receipt of each file of the list, or of `arquivo` once per
// item when `unico` is set; "Fim da Impressão." at the end. A second run
// while one is going is ignored.
void ImprimeRecibos(const QStringList &arquivos, bool unico, const QString &arquivo);
