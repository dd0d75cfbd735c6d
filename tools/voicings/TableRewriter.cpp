#include "TableRewriter.h"

#include <QRegularExpression>

namespace Voicings {

namespace {

struct CellSpan
{
    int start = 0;  // just after the opening brace
    int length = 0;
};

// The cells of the table that opens at the given position (its outer brace), skipping comments.
QVector<CellSpan> cellSpans(const QString& source, int tableBrace)
{
    QVector<CellSpan> cells;
    int depth = 0;
    for (int i = tableBrace; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('/') && i + 1 < source.size() && source.at(i + 1) == QLatin1Char('/')) {
            i = source.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
        } else if (c == QLatin1Char('{')) {
            if (++depth == 2)
                cells.append({i + 1, 0});
        } else if (c == QLatin1Char('}')) {
            if (depth == 2)
                cells.last().length = i - cells.last().start;
            if (--depth == 0)
                break;
        }
    }
    return cells;
}

}  // namespace

QString cellText(const QVector<int>& values)
{
    QStringList parts;
    for (int value : values)
        parts << (value < 0 ? QStringLiteral("x") : QString::number(value));
    return parts.join(QStringLiteral(", "));
}

bool rewriteCells(QString* source, const QString& instrument, const QMap<int, QVector<int>>& cells, QString* error)
{
    const QRegularExpression declaration(QStringLiteral("\\b%1Chords\\[[^\\]]*\\]\\[[^\\]]*\\]\\s*=\\s*\\{")
                                             .arg(QRegularExpression::escape(instrument)));
    const QRegularExpressionMatch match = declaration.match(*source);
    if (!match.hasMatch()) {
        *error = QStringLiteral("no table %1Chords").arg(instrument);
        return false;
    }
    const QVector<CellSpan> spans = cellSpans(*source, match.capturedEnd() - 1);
    for (auto cell = cells.cbegin(); cell != cells.cend(); ++cell) {
        if (cell.key() < 0 || cell.key() >= spans.size()) {
            *error = QStringLiteral("%1Chords has no cell %2").arg(instrument).arg(cell.key());
            return false;
        }
    }
    // From the last cell back, so the earlier spans stay where they were found.
    for (auto cell = cells.cend(); cell != cells.cbegin();) {
        --cell;
        const CellSpan& span = spans.at(cell.key());
        source->replace(span.start, span.length, cellText(cell.value()));
    }
    return true;
}

}  // namespace Voicings
