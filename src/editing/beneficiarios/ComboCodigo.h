#pragma once

#include <QComboBox>

#include <functional>

// The revenue-code combo: its list opens only when the editor lets it, and
// the editor hears when the list opens and when it closes.
class TComboCodigo final : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // False keeps the list closed.
    std::function<bool()> AntesDeAbrir;
    std::function<void()> AoAbrir;
    std::function<void()> AoFechar;

    void showPopup() override
    {
        if (AntesDeAbrir && !AntesDeAbrir())
            return;
        if (AoAbrir)
            AoAbrir();
        m_aberta = true;
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (!m_aberta)
            return;
        m_aberta = false;
        if (AoFechar)
            AoFechar();
    }

private:
    bool m_aberta = false;
};
