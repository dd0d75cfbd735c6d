#include <MTools/vCardText.h>

#include <QTextCodec>

namespace vCardText {

QByteArray toUpperAscii(QByteArray text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

QString fromUtf8UpToZero(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

QString decode(const QByteArray& bytes, const QString& charset)
{
    QTextCodec* codec = charset.isEmpty() ? nullptr : QTextCodec::codecForName(charset.toLatin1());
    return codec ? codec->toUnicode(bytes) : QString::fromUtf8(bytes);
}

int indexOutsideQuotes(const QByteArray& text, char c)
{
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == '"')
            quoted = !quoted;
        else if (text.at(i) == c && !quoted)
            return i;
    }
    return -1;
}

QStringList splitOutsideQuotes(const QString& text, QChar separator)
{
    QStringList pieces;
    bool quoted = false;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (text.at(i) == separator && !quoted) {
            pieces << text.mid(start, i - start);
            start = i + 1;
        }
    }
    pieces << text.mid(start);
    return pieces;
}

QString unquoted(const QString& text)
{
    const bool enclosed = text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
    return enclosed ? text.mid(1, text.size() - 2) : text;
}

bool isCardDelimiter(const QByteArray& line)
{
    // Anything longer cannot be one, whatever blanks surround it; no need to look closer.
    if (line.size() > 64)
        return false;
    const QByteArray text = line.simplified();
    return text.compare("BEGIN:VCARD", Qt::CaseInsensitive) == 0 || text.compare("END:VCARD", Qt::CaseInsensitive) == 0;
}

}  // namespace vCardText
