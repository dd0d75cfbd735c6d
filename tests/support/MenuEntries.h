#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>

namespace TestSupport {

// A menu's entries by their text, separators as "-".
inline QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// The first entry with this text; null when there is none.
inline QAction* menuEntry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->text() == text)
            return action;
    }
    return nullptr;
}

}  // namespace TestSupport
