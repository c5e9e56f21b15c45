#pragma once

#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"

#include <QString>

// The user's choices kept between runs in the settings file of the program
// folder. Each key is read with the default its readers apply; each write
// reaches the file at once.
class TConfiguracao
{
public:
    // The backup and restore wizards read the same backup keys with
    // different defaults.
    enum class TAssistente { Copia, Restauracao };

    explicit TConfiguracao(const QString &arquivo = PastaPrograma::arquivoConfiguracao());

    // Geral: whether the what's-new window was switched off; whether income
    // statements follow the items.
    bool JahMostrou() const;
    void GravaJahMostrou(bool jahMostrou) const;
    bool SincronizarComprovante() const;

    // Analisador: whether the file analyser is offered.
    bool ExibeAnalisador() const;
    void GravaExibeAnalisador(bool exibe) const;

    // Copia de Seguranca. Automatic backup is on only for "1". Folders come
    // without trailing separators.
    bool CopiaAutomatica() const;
    void GravaCopiaAutomatica(bool automatica) const;
    QString DirCsDefault(TAssistente assistente) const;
    void GravaDirCsDefault(const QString &pasta) const;
    QString DirCsUltimo(TAssistente assistente) const;
    void GravaDirCsUltimo(const QString &pasta) const;
    QString ArqCsDefault(TAssistente assistente) const;
    void GravaArqCsDefault(const QString &arquivo) const;
    QString ArqCsUltimo(TAssistente assistente) const;
    void GravaArqCsUltimo(const QString &arquivo) const;

    // Importacao: the last file imported, the filter index and the folder of
    // the import file dialogs.
    void GravaArqImporta(const QString &caminho) const;
    int MascaraImportacao() const;
    void GravaMascaraImportacao(int mascara) const;
    QString DiretorioImportacao() const;
    void GravaDiretorioImportacao(const QString &pasta) const;

    // Verificacao de Pendencia: warnings are listed unless the value is "0".
    bool ExibirAvisos() const;
    void GravaExibirAvisos(bool exibir) const;

    // AssistG and Geracao: the delivery wizard's last target.
    QString UnidadeAssistG() const;
    void GravaUnidadeAssistG(const QString &unidade) const;
    QString DiretorioAssistG() const;
    void GravaDiretorioAssistG(const QString &pasta) const;
    QString DiscoGeracao() const;
    void GravaDiscoGeracao(const QString &disco) const;

    // Impressao: the folder where printing to the PDF printer writes its
    // files; by default a "Zelm2016" folder in the user's documents.
    QString PastaPdf() const;

    // BancoDados: the database login. Never logged or shown.
    QString UsuarioBanco() const;
    QString SenhaBanco() const;

private:
    QString LeBackup(const QString &chave, TAssistente assistente, const QString &padraoCopia) const;

    TArquivoIni m_arquivo;
};
