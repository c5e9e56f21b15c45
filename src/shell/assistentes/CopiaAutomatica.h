#pragma once

#include <QDialog>

class IArquivoCompactado;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QPushButton;

// The small always-on-top window of the backup written without questions
// when the program closes: every database file into "copsegauto.cmp" of the
// program's "CopSeg" folder, its folder then remembered where the next start
// looks for archives to offer.
class TFormCopSegAuto : public QDialog
{
    Q_OBJECT

public:
    TFormCopSegAuto(QWidget *principal, IArquivoCompactado &arquivo);

    // The whole work; its failures are told to the user, a missing
    // declaration file ends it silently, and errors of the store reach the
    // caller.
    void GravaCopiaAutomatica();

    QLabel *LbDiretorio;
    QProgressBar *GaugeTotal;
    QPushButton *BotaoCancelar;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void BotaoCancelarClick();

    IArquivoCompactado &m_arquivo;
};

// What the main window runs at exit: the window over it, the main window
// disabled meanwhile.
void GravaCopiaAutomatica(QWidget *principal);
