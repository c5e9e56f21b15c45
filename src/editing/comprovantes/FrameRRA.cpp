/*
 * Builds a read-only frame of two captions and seven right-aligned fields, laid out in one grid,
 * and fills it from a single line of accumulated income. The constructor creates every widget once
 * and stores the pointers; Preenche later only changes texts, so it can be called repeatedly as
 * the shown line changes. The frame keeps no pointer to the line, and must be filled again when
 * the line's values change.
 */
#include "editing/comprovantes/FrameRRA.h"

#include "domain/comprovantes/ComprovanteQuadros.h"
#include "shell/controles/CoresZelm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Object names of the fields, parallel to Linhas and m_valores: index i names the field, captions
// it and places it, so the three must keep the same order and length of seven.
const char *const Nomes[] = {"ZelmEdit01", "ZelmEdit02", "ZelmEdit03",   "ZelmEdit04",
                             "ZelmEdit05", "ZelmEdit06", "ZelmEditMeses"};
const char *const Linhas[] = {
    "01. Total dos rendimentos tributáveis (inclusive férias e décimo terceiro salário)",
    "02. Exclusão: Despesas com a ação judicial",
    "03. Dedução: Contribuição previdenciário oficial",
    "04. Dedução: Pensão alimentícia (informar o beneficiário em Inf. Complementares)",
    "05. Imposto sobre a renda retido na fonte",
    "06. Rendimentos isentos de pensão, proventos de aposentadoria ou reforma por moléstia grave ou "
    "aposentadoria ou reforma por acidente em serviço",
    "Quantidade de meses"};
const QString RotuloProcesso = QStringLiteral("Número do processo: ");
const QString RotuloNatureza = QStringLiteral("Natureza do rendimento: ");
const QColor CorTexto(82, 82, 82);
const QColor CorContorno(185, 208, 222);
const QColor CorFundo(223, 232, 237);
const QColor CorPainel(242, 242, 242);
} // namespace

TTFrameRRA::TTFrameRRA(QWidget *pai) : QFrame(pai)
{
    setFrameShape(QFrame::Box);
    // Without the automatic fill the Window colour set below would not be painted. WindowText is
    // the colour a plain box frame draws its outline with.
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorFundo);
    paleta.setColor(QPalette::WindowText, CorContorno);
    setPalette(paleta);

    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(8, 4, 8, 6);
    grade->setVerticalSpacing(2);
    const auto rotulo = [this](const QString &texto) {
        auto *novo = new QLabel(texto, this);
        novo->setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
        novo->setWordWrap(true);
        novo->setAttribute(Qt::WA_TranslucentBackground);
        // Child labels inherit the frame's palette, whose WindowText is the outline colour, so
        // each label sets its own text colour.
        QPalette cores = novo->palette();
        cores.setColor(QPalette::WindowText, CorTexto);
        novo->setPalette(cores);
        return novo;
    };
    m_lbNaturezaProcesso = rotulo(RotuloProcesso);
    m_lbNaturezaProcesso->setObjectName(QStringLiteral("lbNaturezaProcesso"));
    m_lbNatureza = rotulo(RotuloNatureza);
    m_lbNatureza->setObjectName(QStringLiteral("lbNatureza"));
    grade->addWidget(m_lbNaturezaProcesso, 0, 0, 1, 2);
    grade->addWidget(m_lbNatureza, 1, 0, 1, 2);
    // Rows 0 and 1 hold the two captions, so field i goes to row i + 2: the months, index 6, land
    // on row 8.
    for (int i = 0; i < 7; ++i) {
        auto *valor = new QLineEdit(this);
        valor->setObjectName(QString::fromLatin1(Nomes[i]));
        valor->setReadOnly(true);
        // The fields stay out of the Tab order but still take a click, so their text can be
        // selected and copied.
        valor->setFocusPolicy(Qt::ClickFocus);
        valor->setAlignment(Qt::AlignRight);
        valor->setFixedWidth(130);
        QPalette cores = valor->palette();
        cores.setColor(QPalette::Base, CorPainel);
        cores.setColor(QPalette::Text, Qt::black);
        valor->setPalette(cores);
        m_valores[i] = valor;
        grade->addWidget(rotulo(QString::fromUtf8(Linhas[i])), i + 2, 0);
        grade->addWidget(valor, i + 2, 1, Qt::AlignTop);
    }
    grade->setColumnStretch(0, 1);
    // Must come last, since it writes to both captions and all seven fields.
    Preenche(nullptr);
}

void TTFrameRRA::Preenche(const TQuadroRRA *linha)
{
    m_lbNaturezaProcesso->setText(RotuloProcesso + (linha ? linha->Processo.GetTexto() : QString()));
    m_lbNatureza->setText(RotuloNatureza + (linha ? linha->Natureza.GetTexto() : QString()));
    // Same order as Linhas, 01 to 06. With a null line all six pointers are null and each field
    // shows the text of a default Dinheiro.
    const TMonetario *valores[] = {
        linha ? &linha->TotalRendimentos : nullptr,   linha ? &linha->CustasJudiciais : nullptr,
        linha ? &linha->PrevidenciaOficial : nullptr, linha ? &linha->PensaoAlimenticia : nullptr,
        linha ? &linha->ImpostoRetido : nullptr,      linha ? &linha->Molestia : nullptr};
    for (int i = 0; i < 6; ++i)
        m_valores[i]->setText(valores[i] ? valores[i]->GetTextoExibicao() : Dinheiro().textoExibicao());
    m_valores[6]->setText((linha ? linha->QuantidadeMeses() : Dinheiro()).textoExibicao(1));
}
