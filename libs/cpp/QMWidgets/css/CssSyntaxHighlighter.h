#pragma once

#include <QStringList>
#include <QSyntaxHighlighter>

namespace QMWidgets {

// Colours a style sheet (and C++-like text) as it is typed: keywords and symbols white, numbers and
// quoted strings cyan, comments dark grey, everything from "#" on green. Comments and strings carry
// over to the next line through the block state: -1 normal, 0 inside a comment, 1 inside a string.
class CssSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit CssSyntaxHighlighter(QTextDocument* document);
    ~CssSyntaxHighlighter() override;

    // The first keyword, in list order, that stands at the position (also inside a longer word),
    // or an empty text.
    QString matchKeyword(const QString& text, int position) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    QStringList m_keywords;
};

}  // namespace QMWidgets
