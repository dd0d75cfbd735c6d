/*
 * Scans a line from left to right as a small state machine and colours the spans it recognises.
 * The state is taken from the line before and stored for the line after; when the stored value
 * changes, Qt highlights the next line again, so opening a comment recolours the lines below it.
 * In the normal state the order of the tests matters: the comment openers come before the keyword
 * list, which holds a plain "/" and would otherwise claim their first character.
 */
#include <QMWidgets/css/CssSyntaxHighlighter.h>

namespace QMWidgets {

namespace {
// Equals Qt's own value for a line with no predecessor, so the first line starts in the normal
// state without any setup.
constexpr int kNormal = -1;
constexpr int kInComment = 0;
constexpr int kInString = 1;

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

bool startsWithAt(const QString& text, int position, const char* pair)
{
    // At the end of the text midRef returns fewer than two characters, which never equal a pair,
    // so callers need no bounds check.
    return text.midRef(position, 2) == QLatin1String(pair);
}
}  // namespace

CssSyntaxHighlighter::CssSyntaxHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
    // Order matters: the first entry that matches wins, so "->" comes before "-" and ">".
    m_keywords = QStringList{
        QStringLiteral("foreach"), QStringLiteral("bool"),    QStringLiteral("int"),     QStringLiteral("void"),
        QStringLiteral("double"),  QStringLiteral("float"),   QStringLiteral("char"),    QStringLiteral("delete"),
        QStringLiteral("class"),   QStringLiteral("const"),   QStringLiteral("virtual"), QStringLiteral("mutable"),
        QStringLiteral("this"),    QStringLiteral("struct"),  QStringLiteral("union"),   QStringLiteral("throw"),
        QStringLiteral("for"),     QStringLiteral("if"),      QStringLiteral("else"),    QStringLiteral("false"),
        QStringLiteral("namespace"), QStringLiteral("switch"), QStringLiteral("case"),   QStringLiteral("public"),
        QStringLiteral("private"), QStringLiteral("protected"), QStringLiteral("new"),   QStringLiteral("return"),
        QStringLiteral("using"),   QStringLiteral("true"),    QStringLiteral("->"),      QStringLiteral(">>"),
        QStringLiteral("<<"),      QStringLiteral(">"),       QStringLiteral("<"),       QStringLiteral("("),
        QStringLiteral(")"),       QStringLiteral("{"),       QStringLiteral("}"),       QStringLiteral("["),
        QStringLiteral("]"),       QStringLiteral("+"),       QStringLiteral("-"),       QStringLiteral("*"),
        QStringLiteral("/"),       QStringLiteral("="),       QStringLiteral("!"),       QStringLiteral("."),
        QStringLiteral(","),       QStringLiteral(";"),       QStringLiteral(":"),       QStringLiteral("&"),
        QStringLiteral("emit"),    QStringLiteral("connect"), QStringLiteral("SIGNAL"),  QStringLiteral("|"),
        QStringLiteral("SLOT"),    QStringLiteral("slots"),   QStringLiteral("signals")};
}

CssSyntaxHighlighter::~CssSyntaxHighlighter() = default;

QString CssSyntaxHighlighter::matchKeyword(const QString& text, int position) const
{
    // A keyword that begins with another one must stand before it: "foreach" is found whole
    // because it precedes "for", which would otherwise win and leave "each" to be scanned by
    // itself.
    for (const QString& keyword : m_keywords) {
        if (text.midRef(position, keyword.length()) == keyword)
            return keyword;
    }
    // No entry in the list is empty, so an empty result can only mean that nothing matched.
    return QString();
}

void CssSyntaxHighlighter::highlightBlock(const QString& text)
{
    int state = previousBlockState();
    // Where the open comment or string begins on this line. It stays 0 when one is carried over,
    // so the colour then runs from the first character.
    int start = 0;
    int p = 0;
    const int length = text.length();
    while (p < length) {
        if (state == kInComment) {
            if (startsWithAt(text, p, "*/")) {
                setFormat(start, p - start + 2, QColor(Qt::darkGray));
                p += 2;
                state = kNormal;
            } else {
                ++p;
            }
        } else if (state == kInString) {
            // Either kind of quote ends a string, unless escaped; at the start of a line nothing can escape it.
            if (isQuote(text.at(p)) && (p == 0 || text.at(p - 1) != QLatin1Char('\\'))) {
                setFormat(start, p - start + 1, QColor(Qt::cyan));
                state = kNormal;
            }
            ++p;
        } else if (startsWithAt(text, p, "//")) {
            setFormat(p, length - p, QColor(Qt::darkGray));
            // Needed before the early return, because the call at the end is not reached and the
            // line would keep the state from its previous scan.
            setCurrentBlockState(state);
            return;
        } else if (text.at(p) == QLatin1Char('#')) {
            // Tested before digits, so in "color: #102030;" everything from "#" on is green, the
            // semicolon included.
            setFormat(p, length - p, QColor(Qt::green));
            setCurrentBlockState(state);
            return;
        } else if (text.at(p).isNumber()) {
            // Digits are coloured one by one: "12px" takes two passes for the number.
            setFormat(p, 1, QColor(Qt::cyan));
            ++p;
        } else if (startsWithAt(text, p, "/*")) {
            // Scanning goes on at the star, so "/*/" opens and closes a comment.
            start = p;
            state = kInComment;
            ++p;
        } else if (isQuote(text.at(p))) {
            start = p;
            state = kInString;
            ++p;
        } else {
            const QString keyword = matchKeyword(text, p);
            if (keyword.isEmpty()) {
                ++p;
            } else {
                setFormat(p, keyword.length(), QColor(Qt::white));
                // Steps over the whole match, so the ">" of "->" is not looked up again.
                p += keyword.length();
            }
        }
    }
    // The line ended inside a comment or string, so the rest is coloured here. An empty line skips
    // the loop and just passes its state on, which lets a comment run across blank lines.
    if (state == kInComment)
        setFormat(start, length - start, QColor(Qt::darkGray));
    else if (state == kInString)
        setFormat(start, length - start, QColor(Qt::cyan));
    setCurrentBlockState(state);
}

}  // namespace QMWidgets
