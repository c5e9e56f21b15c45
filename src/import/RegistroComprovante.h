#pragma once

#include <QString>

#include <cstdint>

// One line of an income-statement file: 421 columns of fixed-width fields
// (the beneficiary's CPF, the exempt amounts as 15 digits of whole cents,
// the description of other exempt income and the complementary text). The
// line is kept right-trimmed; the fields of the pension contributions and
// alimony (2 to 4) are in the layout but nothing reads them.
class TRegistroComprovante
{
public:
    enum Campo : uint8_t {
        Beneficiario = 1,
        PrevidenciaOficial = 2,
        PrevidenciaPrivada = 3,
        PensaoAlimenticia = 4,
        Aposentadoria = 5,
        Diarias = 6,
        Invalidez = 7,
        LucroPJ = 8,
        TitularMicroempresa = 9,
        Indenizacoes = 10,
        DescricaoOutros = 11,
        Outros = 12,
        InformacoesComplementares = 13,
    };
    static constexpr int QuantidadeCampos = 13;
    // Bytes of a line with its CR LF, by which the file's size counts lines.
    static constexpr int TamanhoRegistro = 423;
    // A shorter line cannot hold the last amount.
    static constexpr int TamanhoMinimo = 221;

    void SetLinha(const QString &linha);
    const QString &Linha() const { return m_linha; }
    bool Completa() const { return m_linha.size() >= TamanhoMinimo; }
    bool EmBranco() const { return m_linha.isEmpty(); }

    // The field's characters as read; empty for fields 2 to 4 and out of range.
    QString Texto(int campo) const;
    // An amount field as an amount with two decimals when its digits
    // convert; every other text as read.
    QString TextoExibicao(int campo) const;
    static bool CampoMonetario(int campo);

private:
    QString m_linha;
};

// The text without what ends it at or below a blank (blanks, tabs, control
// characters), as the lines and fields of the file are read.
QString AparaDireita(const QString &texto);
