#pragma once

#include "layouts/LeitorLinhas.h"
#include "layouts/Linha.h"

#include <QString>

#include <cstdint>

// What the sample loader needs of the wizard's sample grid.
class IGradeAmostra
{
public:
    virtual ~IGradeAmostra() = default;
    virtual void DefineLarguraColuna(int coluna, int largura) = 0;
    virtual void DefineTextoCelula(int coluna, int linha, const QString &texto) = 0;
};

// The declaration file: opened with a retry question, read for a sample.
class TArquivo : public TPrimitivo
{
public:
    explicit TArquivo(const QString &nome);

    // A missing file answers yes without opening: reading then ends at once.
    bool Abre();
    bool FimDeArquivo() const;
    void Fecha();
    bool Aberto() const { return m_leitor.Aberto(); }
    const QString &Nome() const { return m_nome; }
    // -1 when the file is not found.
    int64_t TamanhoArquivo() const;
    void CarregaAmostra(IGradeAmostra &grade);
    TLeitorLinhas &Leitor() { return m_leitor; }
    QString NomeClasse() const override { return QStringLiteral("TArquivo"); }

protected:
    QString m_nome;
    TLeitorLinhas m_leitor;
};

// The file read line by line for the analysis passes.
class TArquivoA : public TArquivo
{
public:
    explicit TArquivoA(const QString &nome);

    bool LeLinha();
    TLinha &GetLinha() { return m_linha; }
    // The first line of a file, empty when it does not exist.
    static QString LePrimeiraLinha(const QString &nome);
    QString NomeClasse() const override { return QStringLiteral("TArquivoA"); }

protected:
    const TabelaOperacoes &Operacoes() const override;

private:
    bool ER_RegistroZELM();

    TLinha m_linha;
};
