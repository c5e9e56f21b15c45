#pragma once

#include "domain/mensagens/Erros.h"
#include "import/LogErros.h"
#include "import/RegistroComprovante.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TBeneficiarioZelm;
class TColecaoBeneficiario;
class TColecaoComprovante;
class TComprovantePF;
class TZelm;

// The import of an income-statement file into the open declaration: each
// complete line gives a beneficiary's statement its exempt income, the
// description of other exempt income and the complementary text. A line is
// saved whole or not at all; a rejected line goes to the error log with
// its reason, and the lines around it are imported independently.
class TArqComprovante
{
public:
    TArqComprovante(TZelm &declaracao, const QString &arquivo);
    ~TArqComprovante();
    TArqComprovante(const TArqComprovante &) = delete;
    TArqComprovante &operator=(const TArqComprovante &) = delete;

    // The line number read and the gauge's maximum (the file's size in
    // lines of 423 bytes); called once per line and once at the end with
    // the position at the maximum.
    std::function<void(int64_t posicao, int64_t maximo)> Progresso;

    // Reads the whole file, or up to a cancel or a read error (told with
    // message 95). False, with nothing imported, when the file is not a
    // regular file, cannot be opened or the error log cannot be started.
    // What was saved before a failure to keep the log stays saved; the
    // failure is reported and NomeArquivoErros is empty.
    bool Importa();
    // Stops the import after the line being read.
    void Cancela() { m_cancelado = true; }
    bool Cancelado() const { return m_cancelado; }

    int32_t Importados() const { return m_importados; }
    int32_t Rejeitados() const { return m_rejeitados; }
    // The log name of this import (the first 8 digits of the declarant's
    // number); empty when no log was kept.
    const QString &NomeArquivoErros() const { return m_nomeArquivoErros; }

    static const QString MensagemTamanhoInvalido;
    static const QString MensagemNaoConsta;
    static const QString MensagemSomenteFinanceiros;
    static const QString MensagemDuplicado;

private:
    // An empty text when the line was saved, else the reason it was not.
    QString ProcessaLinha();
    // The exempt amounts into the statement; the failures as one text.
    QString ConverteValores();
    void Rejeita(const QString &mensagem);

    TZelm &m_declaracao;
    QString m_arquivo;
    TErros m_erros;
    std::unique_ptr<TBeneficiarioZelm> m_beneficiario;
    std::unique_ptr<TComprovantePF> m_comprovante;
    TColecaoBeneficiario *m_beneficiarios = nullptr;
    TColecaoComprovante *m_comprovantes = nullptr;
    TLogErros m_log;
    TRegistroComprovante m_registro;
    int64_t m_linha = 0;
    int32_t m_importados = 0;
    int32_t m_rejeitados = 0;
    bool m_cancelado = false;
    QString m_nomeArquivoErros;
};
