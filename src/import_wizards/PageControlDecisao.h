#pragma once

#include <QTabWidget>

// The tabs of the decision panel, drawn by the wizard itself: each title on
// at most two lines, so that the four long titles show whole side by side,
// the active tab on the entry-panel colour with the heading text colour.
class TPageControlDecisao : public QTabWidget
{
    Q_OBJECT

public:
    explicit TPageControlDecisao(QWidget *parent = nullptr);
};
