#pragma once

#include "import/RegistroTransferObject.h"

class Consulta;

// The declaration itself, from the header, responsible-person and
// declarant records: into the declaration database and, once per import,
// into the catalogue of declarations.
class TRegistroZelm : public TRegistroTransferObject
{
public:
    explicit TRegistroZelm(TDataAccess &dados);

    void PreencheParametros(const TLinhaI &linha) override;
    bool Executa() override;

private:
    // Both procedures, or only one of them.
    void Define(const char *entrada, const QVariant &valor);
    void DefineD(const char *entrada, const QVariant &valor);
    void DefineC(const char *entrada, const QVariant &valor);
    // The declarant's and responsible person's columns of the stored row.
    static void MantemGuardados(Procedimento &procedimento, const Consulta &consulta);

    Procedimento m_declaracao{QStringLiteral("INCLUI_ATU_ZELM")};
    Procedimento m_catalogo{QStringLiteral("INCLUI_ATU_ZELM")};
};
