#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A temporary program folder (with its DADOS folder) for one test. The
// program's process-wide state is reset when it is made and when it goes.
class PastaProgramaTeste
{
public:
    PastaProgramaTeste();
    ~PastaProgramaTeste();
    PastaProgramaTeste(const PastaProgramaTeste &) = delete;
    PastaProgramaTeste &operator=(const PastaProgramaTeste &) = delete;

    QString caminho() const;
    QString dados() const;
    // Copies the build's catalogue and template databases into DADOS.
    void copiaBancosDoBuild() const;

private:
    QTemporaryDir m_pasta;
};

// Folder of the databases the build made from sql/.
QString pastaDadosDoBuild();

// Base fixture: every test gets its own program folder.
class TesteComPasta : public ::testing::Test
{
protected:
    PastaProgramaTeste m_programa;
};
