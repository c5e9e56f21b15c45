#pragma once

#include "layouts/ArquivoDeclaracao.h"
#include "layouts/Linha.h"
#include "layouts/TiposRegistro.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// One line read for import: its tokens, of which those whose class-2 rules
// failed in the rule pass are emptied.
class TLinhaI
{
public:
    // Only lines that passed the rule pass are given, so the identifier is
    // known.
    void SetTexto(const QString &texto, int64_t tamanho);
    // Token i (token 0, the identifier, in upper case); empty past the end.
    QString GetCampo(qsizetype i) const;
    TTipoRegistro GetTipo() const { return m_tipo; }
    int64_t GetTamanho() const { return m_tamanho; }
    int32_t QuantidadeCampos() const { return m_quantidadeCampos; }
    // The list holds 0-based token numbers, each followed by "|"; a
    // trailing part without "|" is ignored.
    void LimpaCampos(const QString &lista);

private:
    QString m_texto;
    int64_t m_tamanho = 0;
    TLinhaStringList m_separador;
    QStringList m_tokens;
    int32_t m_quantidadeCampos = -2;
    TTipoRegistro m_tipo = TTipoRegistro::RZELM;
};

// The file read a third time, for import: every line is counted, only the
// lines that passed the rule pass reach the TLinhaI, and nothing after the
// closing line is read.
class TArquivoI : public TArquivo
{
public:
    explicit TArquivoI(const QString &nome);

    // False at the end, after the closing line or on a read failure; true
    // also for a line that did not pass (the TLinhaI then keeps the last
    // line that did).
    bool LeLinha();
    TLinhaI &GetLinha() { return m_linha; }
    bool FimLido() const { return m_fimLido; }
    QString NomeClasse() const override { return QStringLiteral("TArquivoI"); }

private:
    TLinhaI m_linha;
    bool m_fimLido = false;
};
