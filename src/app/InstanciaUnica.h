#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

// The program runs once per user and program folder: the first copy holds a
// local server; a later copy finds it, asks it to bring its window to the
// front and ends.
class TInstanciaUnica : public QObject
{
    Q_OBJECT

public:
    // The name of the marker, derived from the program's title.
    static QString NomeMarcador(const QString &pastaPrograma);

    explicit TInstanciaUnica(const QString &nome);

    // True when another copy runs (it has been asked to come to the front);
    // false when this copy now holds the name, also when it cannot.
    bool ExisteInstanciaAnterior();
    // What this copy does when a later one asks.
    void AoSerChamada(std::function<void()> chamada) { m_chamada = std::move(chamada); }

private:
    bool AvisaAnterior();
    void AtendeConexao();

    QString m_nome;
    QLocalServer m_servidor;
    std::function<void()> m_chamada;
};
