#pragma once

#include "import/RegistroComprovante.h"
#include "shell/impressao/ProtocoloRelatorio.h"

#include <QString>

#include <cstdint>

class TLogErros;

// "FoErrosImportCompr": the rejected lines of an income-statement import,
// A4 landscape, one detail per line of the error log with its reason and
// raw fields, the instructions at the end, date and page at every foot.
class TFoErrosImportCompr : public TFormRelatorio
{
public:
    // `log` is open for reading and outlives the form.
    explicit TFoErrosImportCompr(TLogErros &log);

private:
    void CriaBandas();
    void CriaDetalhe();
    bool ProximoErro();

    TLogErros &m_log;
    QString m_mensagem;
    TRegistroComprovante m_registro;
};

// Shows the error report of an import in the preview, once at a time;
// nothing when there are no rejected lines or no log name. The log's files
// stay in place, for the user is told to correct the rejected lines in
// them and import them again.
void ImprimeErrosImportacaoComprovante(const QString &nomeLog, int32_t rejeitadas);
