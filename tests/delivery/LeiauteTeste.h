#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The current delivery layout ("L35QJS2") as the import side checks a file,
// for the writer's tests: every field of every record against the layout
// engine's own field table (count, width, fixed width, digits, required,
// allowed values, class) and the rules that need no database (check digits,
// dates within the calendar year, the health-agency registration digit,
// relation codes, NIF characters, the records each declarant admits, the
// nesting and the order keys of the records). A failure of a class 0 or 1
// field or of a record rule refuses the line; a failing class 2 field or
// warning rule only warns.
class TVerificaLeiaute
{
public:
    struct Falha
    {
        int linha = 0;
        QString registro;
        // 1-based field number; 0 for a rule of the record.
        int campo = 0;
        QString regra;
        bool recusa = true;
    };

    explicit TVerificaLeiaute(QString anoCalendario = QStringLiteral("2015"));

    // Checks a file's lines up to the trailer, each after those before it.
    QList<Falha> Verifica(const QByteArray &corpo);
    // Checks one more line after those already checked.
    QList<Falha> VerificaLinha(const QString &linha);

    static QStringList Recusas(const QList<Falha> &falhas);
    static QStringList Textos(const QList<Falha> &falhas);

private:
    void falha(const QString &registro, int campo, const QString &regra, bool recusa = true);
    bool verificaCampos(const QString &registro, const QStringList &campos);
    void verificaRegistro(const QString &registro, const QStringList &campos);
    void verificaSequencia(const QString &registro);
    void verificaOrdem(const QString &registro, const QStringList &campos);
    void aceita(const QString &registro, const QStringList &campos);

    QString m_ano;
    int m_linha = 0;
    QList<Falha> m_falhas;

    // What the declarant record says.
    bool m_declarantePF = false;
    QString m_niDeclarante;
    bool m_indFundos = false;
    bool m_indProcessos = false;
    bool m_indPlanoSaude = false;
    bool m_indExterior = false;
    bool m_indCopa = false;

    QString m_nivel1;
    QString m_nivel2;
    QString m_nivel3;
    QString m_ultimo;
    bool m_beneficiarioPJ = false;
    bool m_temBeneficiarioPF = false;
    bool m_infLido = false;
    QSet<QString> m_unicos;
    QSet<QString> m_porPai;
    // The blocks in the order they began.
    QStringList m_blocos;

    QString m_codigo;
    QString m_fundo;
    QString m_processo;
    QString m_beneficiario;
    QString m_rra;
    QString m_beneficiarioRra;
    QString m_operadora;
    QString m_titular;
    QString m_dependente;
    QString m_remessaLonga;
    QString m_remessaCurta;
    QString m_valorRemessa;
    QString m_inf;
};
