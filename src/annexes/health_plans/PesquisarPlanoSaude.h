#pragma once

#include "store/TabelaMemoria.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QTableWidget;
class TBotaoPainel;

// Goes to a record of the health-plan editor: key, go-to code, field.
using TPosicionaPlanoSaude =
    std::function<void(const QString &id, const QString &codigo, const QString &campo)>;

// What the two searches share: criteria typed, "&Executar", "&Limpar" and
// "&Posicionar", and a grid of the rows of the editor's list that match. A
// typed text is matched as written (case included) at the start of the
// value: no character has a meaning of its own.
class TPesquisaPlanoSaude : public QDialog
{
    Q_OBJECT

protected:
    struct Criterio
    {
        QString coluna;
        QLineEdit *edit;
        // The prefix the column's value must start with; empty: no test.
        std::function<QString(const QString &typed)> prefixo;
    };

    TPesquisaPlanoSaude(const QString &titulo, QWidget *pai);
    void Monta(const QList<Criterio> &criterios, const QStringList &titulos, const QList<int> &larguras);
    int ExecutaSobre(const TabelaMemoria &lista, TPosicionaPlanoSaude posiciona, const QString &codigo,
                     const QString &campo);
    // The texts of a row of the list in the grid's columns.
    virtual QStringList TextosLinha(const TabelaMemoria &lista, int linha) const = 0;

private:
    void Executar();
    void Limpar();
    void Localizar();

    QList<Criterio> m_criterios;
    QTableWidget *m_grade = nullptr;
    TBotaoPainel *m_btnExecutar = nullptr;
    TBotaoPainel *m_btnLimpar = nullptr;
    TBotaoPainel *m_btnLocalizar = nullptr;
    const TabelaMemoria *m_lista = nullptr;
    QList<int> m_achadas;
    TPosicionaPlanoSaude m_posiciona;
    QString m_codigo;
    QString m_campo;
};

class TfrmPesquisarPlanoSaude : public TPesquisaPlanoSaude
{
    Q_OBJECT

public:
    explicit TfrmPesquisarPlanoSaude(QWidget *pai);
    // The editor's operators: Id, CNPJ (base), RegistroAns (with "-"), Nome.
    int Executa(const TabelaMemoria &operadoras, TPosicionaPlanoSaude posiciona);

protected:
    QStringList TextosLinha(const TabelaMemoria &lista, int linha) const override;
};

class TfrmPesquisarPlanoSaudeTitular : public TPesquisaPlanoSaude
{
    Q_OBJECT

public:
    explicit TfrmPesquisarPlanoSaudeTitular(QWidget *pai);
    // The holders of the operator shown: Id, CPF, Nome. Nothing is shown
    // without an operator.
    int Executa(const TabelaMemoria &titulares, int32_t idOperadora, TPosicionaPlanoSaude posiciona);

protected:
    QStringList TextosLinha(const TabelaMemoria &lista, int linha) const override;
};
