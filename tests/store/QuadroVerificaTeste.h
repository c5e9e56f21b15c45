/*
 * Stands in for the frame that a verification walk writes to, so a test can inspect what the walk
 * produced. Titles and plain rows go into linhas in the order they arrive, while a listed finding
 * goes both into linhas, as a short row that shows its place among the titles, and into achados,
 * which keeps its details. The flag parado is shared: reaching the error limit, a chosen number of
 * transfers or a chosen number of pauses sets it, and the walk can read it through Interrompida.
 */
#pragma once

#include "domain/mensagens/Erros.h"
#include "domain/verificacao/QuadroVerifica.h"

#include <QString>
#include <QStringList>

#include <vector>

// One finding as the frame received it.
struct AchadoRegistrado
{
    uint16_t codigo = 0;
    TErro::Tipo tipo = TErro::Erro;
    QString aQuemPertence;
    QString quemEh;
    uint8_t objeto = 0;
};

// Records the rows a walk writes, counting errors and warnings as the frame
// does: an error that reaches the error limit stops the run and is not
// listed; warnings are listed only when shown. Findings are rows of their
// kind ("01", "00") and message number, e.g. "01#89".
class QuadroRegistro : public IQuadroVerificaDeclaracao
{
public:
    void AdicionaTituloFundo(const QString &niFormatado, const QString &nome) override
    {
        linhas << QStringLiteral("09") + niFormatado + QStringLiteral("     ") + nome +
                      QStringLiteral("     Fundos ou clubes de investimentos");
    }
    void AdicionaTituloProcesso(const QString &numero, const QString &justica) override
    {
        linhas << QStringLiteral("11") + numero + QStringLiteral("     Processo ") + justica;
    }
    void AdicionaTituloExterior() override
    {
        linhas << QStringLiteral("09Rendimentos pagos a residentes ou domiciliados no exterior");
    }
    void AdicionaTituloBeneficiario(const QString &nome) override
    {
        linhas << QStringLiteral("10Beneficiário - ") + nome;
    }
    void AdicionaTituloPlanoSaude(const QString &texto) override
    {
        linhas << QStringLiteral("30") + texto +
                      QStringLiteral("  Plano privado de assistência à saúde - coletivo empresarial");
    }
    void AdicionaTituloRra(const QString &texto) override
    {
        linhas << QStringLiteral("11Rendimentos recebidos acumuladamente - ") + texto;
    }
    void AdicionaSubtituloRra(const QString &texto) override { linhas << QStringLiteral("13") + texto; }
    void AdicionaLinha(const QString &texto) override
    {
        // Empty text is dropped, so a test cannot tell from linhas that the walk wrote a blank
        // row.
        if (!texto.isEmpty())
            linhas << texto;
    }
    // Reads the list in order and leaves it as it is. With limiteErros at 3, the first two errors
    // are listed; the third brings numErros to 3, sets parado and leaves the method, so nothing
    // after it in the list is looked at.
    void TransfereErros(TErros &lista) override
    {
        for (qsizetype i = 0; i < lista.Count(); ++i) {
            const TErro &erro = lista.GetItem(i);
            if (erro.TipoErro() == TErro::Erro) {
                if (++numErros >= limiteErros) {
                    parado = true;
                    // Leaving here also skips the transfer count below, so a call that reaches the
                    // limit does not advance transferencias.
                    return;
                }
            } else if (erro.TipoErro() == TErro::Aviso) {
                // Counted before the test of mostraAvisos, so hidden warnings still show in
                // numAvisos.
                ++numAvisos;
                if (!mostraAvisos)
                    continue;
            }
            achados.push_back(
                {erro.Codigo(), erro.TipoErro(), erro.AQuemPertence(), erro.QuemEh(), erro.Objeto()});
            linhas << QStringLiteral("%1#%2")
                          .arg(static_cast<int>(erro.TipoErro()), 2, 10, QLatin1Char('0'))
                          .arg(erro.Codigo());
        }
        // The counter only grows from 0, so the default of -1 is never met and the walk runs on;
        // with 2, the second completed transfer stops it.
        if (++transferencias == pararAposTransferencias)
            parado = true;
    }
    void SetVerificados(int32_t quantidade) override { verificados = quantidade; }
    void ProcessaMensagens() override
    {
        if (++pausas == pararAposPausas)
            parado = true;
    }
    bool MostraAvisos() const override { return mostraAvisos; }
    bool Interrompida() const override { return parado; }
    void SetConcluida(bool valor) override { concluida = valor; }
    void LiberaTeclas() override { teclasLiberadas = true; }
    int32_t NumErros() const override { return numErros; }

    // The findings of one message number.
    std::vector<AchadoRegistrado> comCodigo(uint16_t codigo) const
    {
        std::vector<AchadoRegistrado> iguais;
        for (const AchadoRegistrado &achado : achados)
            if (achado.codigo == codigo)
                iguais.push_back(achado);
        return iguais;
    }
    // The rows that are neither errors nor warnings.
    QStringList titulos() const
    {
        // The # is part of the test, so a title that merely begins with 01 or 00 is kept.
        QStringList resultado;
        for (const QString &linha : linhas)
            if (!linha.startsWith(QLatin1String("01#")) && !linha.startsWith(QLatin1String("00#")))
                resultado << linha;
        return resultado;
    }

    QStringList linhas;
    std::vector<AchadoRegistrado> achados;
    int32_t numErros = 0;
    int32_t numAvisos = 0;
    int32_t limiteErros = TErros::LimiteErros();
    int32_t verificados = 0;
    int transferencias = 0;
    int pararAposTransferencias = -1;
    int pausas = 0;
    int pararAposPausas = -1;
    bool mostraAvisos = true;
    bool parado = false;
    bool concluida = false;
    bool teclasLiberadas = false;
};
