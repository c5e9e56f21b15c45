#include "shell/principal/IdiomaQt.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {
// Texts of Qt's that the system's catalogue of Qt's translations lacks:
// only those the program's windows show.
class TTraducoesQtFaltantes final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        struct Traducao
        {
            const char *contexto;
            const char *texto;
            const char *traducao;
        };
        // The type column of the file lists.
        static constexpr Traducao traducoes[] = {
            {"QAbstractFileIconProvider", "Folder", "Pasta"},
            {"QAbstractFileIconProvider", "Drive", "Unidade"},
        };
        if (contexto == nullptr || texto == nullptr)
            return {};
        for (const Traducao &item : traducoes) {
            if (std::strcmp(item.contexto, contexto) == 0 && std::strcmp(item.texto, texto) == 0)
                return QString::fromUtf8(item.traducao);
        }
        return {};
    }
};

// An environment variable put back as it was, unset if it was.
class TVariavelTemporaria
{
public:
    TVariavelTemporaria(const char *nome, const QByteArray &valor)
        : m_nome(nome), m_existia(qEnvironmentVariableIsSet(nome)), m_anterior(qgetenv(nome))
    {
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    }
    ~TVariavelTemporaria()
    {
        if (m_existia)
            qputenv(m_nome, m_anterior);
        else
            qunsetenv(m_nome);
    }
    TVariavelTemporaria(const TVariavelTemporaria &) = delete;
    TVariavelTemporaria &operator=(const TVariavelTemporaria &) = delete;

private:
    const char *m_nome;
    bool m_existia;
    QByteArray m_anterior;
};
} // namespace

void FixaLocalidadeDoSistema()
{
    // Qt has no call to set the system's locale: it takes it from these
    // variables at its first reading and keeps it. They go back at once, so
    // that the C library and the programs this one starts get the user's.
    const TVariavelTemporaria todas("LC_ALL", QByteArrayLiteral("pt_BR.UTF-8"));
    const TVariavelTemporaria idiomas("LANGUAGE", QByteArray());
    QLocale::system();
}

void InstalaTraducoesQt()
{
    static QTranslator *traducao = nullptr;
    if (traducao != nullptr)
        return;
    traducao = new QTranslator(QCoreApplication::instance());
    // The print, file and colour dialogs live in qtbase.
    if (traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducao);
    QCoreApplication::installTranslator(new TTraducoesQtFaltantes(QCoreApplication::instance()));
}
