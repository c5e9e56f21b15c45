// Build tool: makes a database file from the SQL scripts of a folder.
// Usage: zelm_criabanco <database file> <scripts folder>

#include "store/CredenciaisPrograma.h"
#include "store/CriadorBanco.h"
#include "store/fb/ErroBanco.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 3) {
        std::fputs("uso: zelm_criabanco <arquivo do banco> <pasta dos scripts>\n", stderr);
        return 2;
    }
    try {
        CriadorBanco::cria(argumentos[1], argumentos[2], CredenciaisPrograma());
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "zelm_criabanco: %s\n", erro.what());
        return 1;
    }
    return 0;
}
