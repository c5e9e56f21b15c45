#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

// Takes every address and file the program asks the desktop to open, so that
// the walk never starts another program.
class TAberturasExternas : public QObject
{
    Q_OBJECT

public:
    TAberturasExternas();
    ~TAberturasExternas() override;

public slots:
    void abre(const QUrl &endereco);
};
