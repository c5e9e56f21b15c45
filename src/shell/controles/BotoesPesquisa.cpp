/*
 * Builds a search row's four buttons from left to right, each a child of the given parent, and
 * returns pointers to them; it connects no clicks.
 */
#include "shell/controles/BotoesPesquisa.h"

#include "shell/controles/ZelmButton.h"

#include <QBoxLayout>

TBotoesPesquisa CriaBotoesPesquisa(QWidget *pai, QBoxLayout *linha, const TNomesBotoesPesquisa &nomes)
{
    const auto botao = [pai, linha](const QString &nome, const QString &legenda, const QString &dica) {
        auto *novo = new TZelmButton(legenda, pai);
        novo->setObjectName(nome);
        novo->setToolTip(dica);
        novo->setMinimumSize(100, 28);
        linha->addWidget(novo);
        return novo;
    };
    TBotoesPesquisa botoes;
    botoes.executar =
        botao(nomes.executar, QStringLiteral("&Executar"),
              QStringLiteral("Executa a pesquisa de acordo com os argumentos informados  (CTRL+J)"));
    botoes.limpar = botao(nomes.limpar, QStringLiteral("&Limpar"),
                          QStringLiteral("Limpa os argumentos de pesquisa   (CTRL+H)"));
    botoes.localizar = botao(nomes.localizar, QStringLiteral("&Posicionar"),
                             QStringLiteral("Posiciona no beneficiário/código selecionado   (CTRL+K)"));
    // The caption has no "&", so only the active twin marks a shortcut letter; the hint is empty
    // and the button is disabled from the start.
    botoes.localizarInativo = botao(nomes.localizarInativo, QStringLiteral("Posicionar"), QString());
    botoes.localizarInativo->setEnabled(false);
    // The stretch takes the spare width, which keeps the buttons together at the start of the row.
    linha->addStretch(1);
    return botoes;
}
