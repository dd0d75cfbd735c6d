#pragma once

#include <QString>
#include <QStringList>

namespace QMMusic {

// One style sheet rule: "<selectors> { <declaration>; ... }".
inline QString styleSheetRule(const QString& selectors, const QStringList& declarations)
{
    return selectors + QStringLiteral(" { ") + declarations.join(QStringLiteral("; ")) + QStringLiteral("; }");
}

}  // namespace QMMusic
