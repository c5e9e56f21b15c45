#pragma once

#include <QDialog>

class QTableWidget;

// The modal pick list of the payer/beneficiary relations. The editor makes
// it once and shows it again at each pick, so the row chosen last is the
// one offered next time unless the editor positions it.
class TfrmRelFonteBeneficiario final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmRelFonteBeneficiario(QWidget *pai);

    // Shows the list modally; true when a relation was chosen.
    bool Executa();
    // The code of the row the list is on.
    QString GetCodigo() const;
    // Puts the list on the row of a code; an unknown code leaves it.
    void Posiciona(const QString &codigo);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    QTableWidget *m_grdRelFonteBeneficiario = nullptr;
};
