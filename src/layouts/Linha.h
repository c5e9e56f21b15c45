#pragma once

#include "layouts/Regras.h"
#include "layouts/TiposRegistro.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The tokens of one line. A token that starts with a double quote runs to
// the matching quote (a doubled quote stands for one), delimiters included.
// A line ending with "|" gets one more, empty, token that Quantidade does
// not count.
class TLinhaStringList
{
public:
    void Separa(const QString &texto);
    const QStringList &Tokens() const { return m_tokens; }
    qsizetype Quantidade() const { return m_quantidade; }

private:
    QStringList m_tokens;
    qsizetype m_quantidade = 0;
};

// One line of the declaration file, split into fields, with the line rules:
// a known record identifier, ended by the delimiter.
class TLinha : public TPrimitivo
{
public:
    // What the delimiter rule logs for a line longer than the reader keeps.
    static inline const QString TextoLinhaLonga = QStringLiteral("Tamanho máximo do registro excedido");

    TLinha();

    // Cortada: the line was longer than the reader keeps; it can never pass
    // the delimiter rule.
    void SetTexto(const QString &texto, int64_t tamanhoLido, bool cortada = false);
    // Token i; token 0, the identifier, in upper case. Empty past the end.
    // Valid until the next line is set.
    const QString &GetCampo(qsizetype i) const;
    const QString &GetTexto() const { return m_texto; }
    int64_t GetTamanho() const { return m_tamanho; }
    int32_t GetQuantidadeCampos() const { return m_quantidadeCampos; }
    const TLinhaStringList &Tokens() const { return m_tokens; }
    TTipoRegistro Tipo = TTipoRegistro::RZELM;

    bool Valida();
    QString NomeClasse() const override { return QStringLiteral("TLinha"); }

protected:
    const TabelaOperacoes &Operacoes() const override;

private:
    bool ER_RegistroDesconhecido();
    bool ER_NumeroDeDelimitadores();

    QString m_texto;
    QString m_identificador; // token 0 in upper case, made once per line
    int64_t m_tamanho = 0;
    bool m_cortada = false;
    TLinhaStringList m_tokens;
    int32_t m_quantidadeCampos = -2;
};
