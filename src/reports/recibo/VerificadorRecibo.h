#pragma once

#include <QByteArray>
#include <QLibrary>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// The authority's check of a receipt's reception authentication code.
class IVerificadorRecibo
{
public:
    enum class TEstado {
        // Nothing installed: the receipt prints without that answer.
        Ausente,
        Pronto,
        // Installed but not usable: the receipt is refused.
        Inutilizavel,
    };

    virtual ~IVerificadorRecibo() = default;
    virtual TEstado Estado() = 0;
    // True when the code is authentic for that declarant, control number and
    // reception time.
    virtual bool VA5(const QString &codigo, const QString &ni, const QString &controle, int32_t dia,
                     int32_t mes, int32_t ano, int32_t hora, int32_t minuto, int32_t segundo) = 0;
};

// The optional plug-in, loaded only by its full path in the program folder
// and only when its entry is there.
class TVerificadorHobrak : public IVerificadorRecibo
{
public:
    static const QString NomeBiblioteca;

    explicit TVerificadorHobrak(const QString &pastaPrograma);
    ~TVerificadorHobrak() override;

    TEstado Estado() override { return m_estado; }
    bool VA5(const QString &codigo, const QString &ni, const QString &controle, int32_t dia, int32_t mes,
             int32_t ano, int32_t hora, int32_t minuto, int32_t segundo) override;

private:
    using TEntrada = bool (*)(const char *, const char *, const char *, int32_t, int32_t, int32_t, int32_t,
                              int32_t, int32_t);

    QLibrary m_biblioteca;
    TEntrada m_entrada = nullptr;
    TEstado m_estado = TEstado::Ausente;
};

using TFabricaVerificador = std::function<std::unique_ptr<IVerificadorRecibo>()>;
// The plug-in of the program folder unless a test put its own maker.
std::unique_ptr<IVerificadorRecibo> CriaVerificadorRecibo();
// Test hook; an empty maker restores the plug-in.
void DefineFabricaVerificador(TFabricaVerificador fabrica);
