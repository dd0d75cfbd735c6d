#pragma once

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QStringList>

// Finding widgets and menu entries by the text the user sees.
namespace TestSupport {

// The first push button below root with exactly that text; null when there is none.
inline QPushButton* buttonWithText(QWidget* root, const QString& text)
{
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

inline QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

// The first entry of the menu with exactly that text; null when there is none.
inline QAction* menuEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

}  // namespace TestSupport
