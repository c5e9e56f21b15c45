#pragma once

#include "transmission/Transmissor.h"

#include <QLibrary>
#include <QString>

// The real transmitter: its settings file "tra-vox.ini" in the transmitter
// settings folder names its version and its folder; the library of that
// folder is opened by its full path only and its send function called with
// fixed-size Windows-1252 buffers.
class TTransmissorTramivox final : public ITransmissor
{
public:
    // The lowest "Versao" the program works with.
    static constexpr int VersaoMinima = 200801;
    static constexpr int TamanhoCaminho = 256;
    static constexpr int TamanhoMensagem = 1024;
    static constexpr int TamanhoExtra = 128;

    // `pastaConfiguracao` holds "tra-vox.ini" (matched without regard to case).
    explicit TTransmissorTramivox(QString pastaConfiguracao);
    ~TTransmissorTramivox() override;

    TEstado Abre() override;
    TEnvio Envia(uintptr_t janela, const QString &caminho, bool certificado) override;

    // The folder the settings "Transmissao"/"PastaTramivox" name, by default
    // the user's configuration folder.
    static QString PastaConfiguracaoPadrao();

private:
    using TEnviarDeclaracaoEx = int (*)(uintptr_t, char *, int, char *, char *);

    QString m_pastaConfiguracao;
    QString m_pastaTransmissor;
    QLibrary m_biblioteca;
    TEnviarDeclaracaoEx m_enviar = nullptr;
};
