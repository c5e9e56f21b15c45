#pragma once

#include "shell/principal/QuadroDeclaracao.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class IRelatoriosImpressao;
class QWidget;
class TColecaoZelm;
class TZelm;

// What the main window runs of the windows and subsystems built apart from
// it. The program entry installs the real ones as they exist; until then
// each entry is a placeholder that says plainly what is not built yet.
// Tests replace entries to watch or steer the main window.
struct TServicosPrincipal
{
    std::function<std::unique_ptr<IQuadroDeclaracao>(QWidget *pai)> CriaQuadroDeclaracao;
    std::function<std::unique_ptr<IArvoreNavegacao>(QWidget *pai)> CriaArvore;
    // The start dialog: true when it left a declaration loaded in the
    // declaration object.
    std::function<bool(TZelm &declaracao, TColecaoZelm &catalogo)> ExecutaInicial;
    // The what's-new window.
    std::function<void()> ExecutaNovidade;
    // The summary recalculation window; 1 when it ended with OK.
    std::function<int(TZelm &declaracao)> ExecutaCalculaResumo;
    // The automatic backup of every database file, at exit.
    std::function<void(QWidget *principal)> GravaCopiaAutomatica;

    // The windows the commands open, each modal and freed on return.
    std::function<void(QWidget *principal)> ExecutaCopiaSeguranca;
    // True when the catalogue opened again afterwards (the database flags
    // are then cleared).
    std::function<bool(QWidget *principal)> ExecutaRestauracao;
    std::function<void(QWidget *principal, TColecaoZelm &catalogo)> ExecutaRepararBanco;
    std::function<void(QWidget *principal)> ExecutaTransmissao;
    // The import wizards, each ending with the catalogue it filled.
    std::function<void(QWidget *principal, TColecaoZelm &catalogo)> ExecutaImportacao;
    std::function<void(QWidget *principal, TColecaoZelm &catalogo)> ExecutaImportacaoAnterior;
    // The start dialog's import: true when the wizard ran to its end.
    std::function<bool(TColecaoZelm &catalogo)> ImportacaoInicial;
    // The delivery-file wizard: true when the receipt is to be printed;
    // `texto` then holds the receipt's text.
    std::function<bool(QString &texto, TZelm &declaracao, TColecaoZelm &catalogo)> ExecutaAssistGeracao;
    std::function<void(TZelm &declaracao, const TPosicionarCampoEvent &posicionarCampo)> ExecutaPendencias;
    std::function<void(TZelm &declaracao, int32_t tipoPesquisa, const TPosicionarCampoEvent &posicionarCampo,
                       QWidget *principal)>
        ExecutaPesquisar;
    // The help topic of a context number.
    std::function<void(int32_t contexto)> MostraAjuda;
    // The report wizard and the report routines.
    std::function<IRelatoriosImpressao &()> Relatorios;
    // Opens a local file with the program the desktop associates with it;
    // false when none could be started.
    std::function<bool(const QString &caminho)> AbreArquivo;
    std::function<bool(const QUrl &endereco)> AbrePagina;
};

// The process's one table, filled with the defaults on first use.
TServicosPrincipal &ServicosPrincipal();
// Back to the defaults.
void RestauraServicosPrincipal();
