#pragma once

#include "domain/valores/Dinheiro.h"
#include "layouts/TiposRegistro.h"
#include "store/Procedimento.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <bitset>
#include <initializer_list>
#include <vector>

class TDataAccess;
class TLinhaI;

// Base of the record writers of the import: each fills the parameters of
// up to three stored procedures from the lines of one group and runs them
// when the group closes. It keeps the record types the writer takes, the
// types already seen in the current group, and the pending marks of the
// second and third procedures. Parameters are set by name only.
class TRegistroTransferObject
{
public:
    TRegistroTransferObject(TDataAccess &dados, std::initializer_list<TTipoRegistro> aceitos);
    virtual ~TRegistroTransferObject();
    TRegistroTransferObject(const TRegistroTransferObject &) = delete;
    TRegistroTransferObject &operator=(const TRegistroTransferObject &) = delete;

    bool AceitaTipo(TTipoRegistro tipo) const;
    // A second line of a type already in the group, or a beneficiary whose
    // partner of the other person kind is, begins a new group (the marks
    // are cleared and the type left unmarked); else the type is marked.
    bool IniciaNovoGrupo(TTipoRegistro tipo);
    void LimpaGrupo() { m_marcas.reset(); }
    // Every input NULL, the amounts 0.
    void ReiniciaParametros();
    virtual void PreencheParametros(const TLinhaI &linha) = 0;
    // Flushes the group; false when a procedure did not run.
    virtual bool Executa() = 0;

    // A field's digits are whole centavos; an empty field is 0.
    static Dinheiro Valor(const QString &campo);
    // YYYYMMDD; an unreadable text is no date.
    static QDate Data(const QString &campo);
    static QVariant TextoOuNulo(const QString &texto);
    // The column suffix of month 1 to 12, or of the 13th salary (13).
    static QString SufixoMes(int mes);

protected:
    void Registra(Procedimento &procedimento);
    bool Roda(Procedimento &procedimento);

    TDataAccess &m_dados;
    bool m_segundoPendente = false;
    bool m_terceiroPendente = false;

private:
    std::bitset<QuantidadeTiposRegistro> m_aceitos;
    std::bitset<QuantidadeTiposRegistro> m_marcas;
    std::vector<Procedimento *> m_procedimentos;
};
