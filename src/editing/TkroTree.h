#pragma once

#include "shell/principal/QuadroDeclaracao.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

// The tree of the declaration's sheets at the left of the main window. The
// set of nodes is one fixed table; the visible tree is rebuilt from it each
// time a switch changes, so the sheets a declaration does not use stay out
// of sight. Each node carries its sheet code.
class TTkroTree final : public QWidget, public IArvoreNavegacao
{
    Q_OBJECT

public:
    explicit TTkroTree(QWidget *pai);

    // The main window's own instance: funds, processes, payments abroad,
    // the income statement, the compensation nodes and every node expanded.
    static std::unique_ptr<TTkroTree> CriaPrincipal(QWidget *pai);

    QWidget *Widget() override { return this; }
    bool Chave(TChaveArvore chave) const override;
    void DefineChave(TChaveArvore chave, bool valor) override;
    QString SelecionaFicha(int16_t codigo) override;
    int32_t NoSelecionado() const override;
    void LigaEventos(const TEventosNavegacao &eventos) override;

    void RefazArvore(int16_t faixa);
    // The header text of a sheet; other codes leave it as it was.
    void DescreveFicha(int16_t codigo);
    int32_t FichaClicada() const { return m_fichaClicada; }
    QTreeWidget &Arvore() { return *m_arvore; }

private:
    bool Toma(int16_t codigo) const;
    bool TomaFolha(int16_t codigo) const;
    void Clicou();

    QTreeWidget *m_arvore = nullptr;
    std::array<bool, QuantidadeChavesArvore> m_chaves{};
    QString m_descricaoFicha;
    int32_t m_fichaClicada = 0;
    TEventosNavegacao m_eventos;
};
