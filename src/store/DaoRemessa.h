#pragma once

#include "store/Colecao.h"
#include "store/fb/Transacao.h"

class TZelm;

// Base of the payments-abroad data-access objects: a transaction of its own
// on the open declaration's connection, each statement made for one
// operation. What is not committed when it goes is rolled back.
class TDaoRemessa : public TColecao
{
public:
    explicit TDaoRemessa(const TZelm &declaracao);
    ~TDaoRemessa() override;

    void AbreConsulta(Consulta &consulta) override;

protected:
    // Every procedure runs in the object's transaction; bound before its
    // inputs are set, since they are learnt from the database.
    void Vincula(Procedimento &procedimento);
    // Runs a procedure under the collections' failure policy; what it did is
    // undone when it fails.
    bool Executa(Procedimento &procedimento);
    // Whether a counting procedure answers COUNT_O above 0.
    void Desfaz();
    bool Conta(const QString &procedure, const QString &entrada, const QVariant &valor);

    Transacao m_transacao{Transacao::Tipo::LeituraConfirmada};
};
