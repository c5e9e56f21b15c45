#pragma once

#include <QFrame>
#include <QStringList>

class QFontMetrics;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class TRotuloEndereco;

// "FrResultTrans": hands a list of delivery files to the authority's
// transmitter one by one and shows a status per file with the transmitter's
// message; where the transmitter is missing or too old, the panel that
// points to its download instead.
class TFrResultTrans : public QFrame
{
    Q_OBJECT

public:
    // The item statuses, the first two characters of each item.
    static inline const QString StatusEnviando = QStringLiteral("30");
    static inline const QString StatusEntregue = QStringLiteral("20");
    static inline const QString StatusRecusado = QStringLiteral("40");
    static inline const QString StatusFalhou = QStringLiteral("10");

    static inline const QString TextoNaoInstalado = QStringLiteral(
        "O Tramivox não está instalado no seu computador. Faça a cópia do programa da página da "
        "Secretaria da Varnelia do Brasil e instale-o.");
    static inline const QString TextoDesatualizado = QStringLiteral(
        "A versão do Tramivox instalada no seu computador está desatualizada. Faça a cópia da versão "
        "correta da página da Secretaria da Varnelia do Brasil e instale-o.");
    static inline const QString TextoNenhuma = QStringLiteral("Nenhuma declaração foi selecionada.");

    explicit TFrResultTrans(QWidget *pai = nullptr);
    ~TFrResultTrans() override;

    // The full paths of the files to send; each item then carries its status
    // in front of its path.
    void SetItens(const QStringList &caminhos);
    const QStringList &Itens() const { return m_itens; }
    QString Status(int item) const { return m_itens.value(item).left(2); }
    void SetCertificado(bool certificado) { m_certificado = certificado; }

    // Sends the listed files; a single empty item stands for the file the
    // last writing produced.
    void Inicia();
    void Limpa();
    // Some file was delivered (result 0 or 2).
    bool Entregue() const { return m_entregue; }
    const QStringList &MensagensEnvio() const { return m_mensagens; }

    QListWidget *LbxResultado() const { return m_lbxResultado; }
    QPlainTextEdit *MeErro() const { return m_meErro; }
    QWidget *PnTrans() const { return m_pnTrans; }
    QWidget *PnDownLoad() const { return m_pnDownLoad; }
    QLabel *LbTramiVox() const { return m_lbTramiVox; }
    TRotuloEndereco *Link() const { return m_link; }

    // A path as a row of `largura` pixels shows it: the file name whole,
    // the folder shortened in its middle when the whole does not fit.
    static QString CaminhoVisivel(const QString &caminho, const QFontMetrics &metrica, int largura);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MostraCaminhos();
    void EnviaDeclaracoes();
    void MostraDownload(const QString &texto);
    void MarcaItem(int item, const QString &status);
    void MostraMensagem(int item);

    QStringList m_itens;
    QStringList m_mensagens;
    bool m_entregue = false;
    bool m_certificado = false;
    QWidget *m_pnTrans;
    QWidget *m_pnDownLoad;
    QListWidget *m_lbxResultado;
    QPlainTextEdit *m_meErro;
    QLabel *m_lbTramiVox;
    TRotuloEndereco *m_link;
};
