#include <MTools/vCard.h>

#include <MTools/vCardText.h>

#include <QFile>

#include <algorithm>

namespace {

const QByteArray kBegin("BEGIN:VCARD");
const QByteArray kEnd("END:VCARD");
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

bool startsWithBlank(const QByteArray& line)
{
    return line.startsWith(' ') || line.startsWith('\t');
}

// A quoted-printable value that ends in "=" goes on in the next line (a soft line break).
bool continuesQuotedPrintable(const QByteArray& line)
{
    if (!line.endsWith('='))
        return false;
    const int colon = line.indexOf(':');
    return colon > 0 && line.left(colon).toUpper().contains("QUOTED-PRINTABLE");
}

// The lines of the text whatever ends them: CR LF, LF or CR alone (as older systems write).
// A byte-order mark in front of a line goes, so files joined one after the other read whole.
QList<QByteArray> splitLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    int start = 0;
    const int size = text.size();
    for (int i = 0; i <= size; ++i) {
        const char c = i < size ? text.at(i) : '\n';
        if (c != '\n' && c != '\r')
            continue;
        QByteArray line = text.mid(start, i - start);
        if (line.startsWith(kByteOrderMark))
            line.remove(0, kByteOrderMark.size());
        lines << line;
        if (c == '\r' && i + 1 < size && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

// Joins folded lines to the line they continue. Exporters fold long lines (NOTE, ADR, LABEL, base64
// pictures) by starting the continuation with a blank or tab; the fold and that one character go.
// Picture data continuations are simplified and joined without separators. A card's BEGIN or END
// line never continues another line, and nothing is joined to one, so a stray indent cannot
// swallow a card.
QList<QByteArray> unfoldedLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    bool photoJoined = false;
    for (const QByteArray& line : splitLines(text)) {
        if (!lines.isEmpty() && !vCardText::isCardDelimiter(line) && !vCardText::isCardDelimiter(lines.last())) {
            QByteArray& previous = lines.last();
            if (startsWithBlank(line)) {
                if (previous.startsWith("PHOTO")) {
                    if (!photoJoined)
                        previous = previous.simplified();
                    photoJoined = true;
                    previous += line.simplified();
                } else {
                    previous += line.mid(1);
                }
                continue;
            }
            if (continuesQuotedPrintable(previous)) {
                previous.chop(1);
                previous += line;
                continue;
            }
        }
        photoJoined = false;
        lines << line;
    }
    return lines;
}

bool isLine(const QByteArray& line, const QByteArray& delimiter)
{
    return line.compare(delimiter, Qt::CaseInsensitive) == 0;
}

// "item1.TEL:5" becomes "TEL:5"; other group prefixes stay part of the name.
QByteArray withoutItemGroup(const QByteArray& line)
{
    if (!line.startsWith("item") && !line.startsWith("ITEM"))
        return line;
    const int dot = line.indexOf('.');
    if (dot < 0)
        return line;
    bool isNumber = false;
    line.mid(4, dot - 4).toInt(&isNumber);
    return isNumber ? line.mid(dot + 1) : line;
}

}  // namespace

vCard::vCard() = default;

vCard::vCard(const QList<vCardField>& fields) : m_fields(fields) {}

vCard::vCard(const vCard& other) = default;

vCard& vCard::operator=(const vCard& other) = default;

vCard::~vCard() = default;

void vCard::addField(const vCardField& field)
{
    m_fields << field;
}

void vCard::addFields(const QList<vCardField>& fields)
{
    m_fields << fields;
}

bool vCard::isValid() const
{
    if (m_fields.isEmpty())
        return false;
    for (const vCardField& field : m_fields) {
        if (!field.isValid())
            return false;
    }
    return true;
}

bool vCard::contains(const vCardField& field) const
{
    return m_fields.contains(field);
}

int vCard::indexOfField(const QString& name, const QList<vCardFieldParam>& params, bool strict) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const vCardField& candidate = m_fields.at(i);
        if (candidate.name() != name)
            continue;
        const QList<vCardFieldParam> own = candidate.params();
        const bool matches = strict ? own == params
                                    : std::all_of(params.cbegin(), params.cend(),
                                                  [&own](const vCardFieldParam& param) { return own.contains(param); });
        if (matches)
            return i;
    }
    return -1;
}

vCardField vCard::field(const QString& name, const QList<vCardFieldParam>& params, bool strict) const
{
    const int index = indexOfField(name, params, strict);
    return index < 0 ? vCardField() : m_fields.at(index);
}

bool vCard::containsField(const QString& name, const QList<vCardFieldParam>& params, bool strict) const
{
    return indexOfField(name, params, strict) >= 0;
}

QByteArray vCard::encode(int version) const
{
    if (version != Version21 && version != Version30)
        return QByteArray();
    QStringList lines;
    lines << QString::fromLatin1(kBegin);
    const QString versionText = version == Version21 ? QStringLiteral("2.1") : QStringLiteral("3.0");
    lines << QString::fromUtf8(vCardField(QStringLiteral("VERSION"), QStringList{versionText},
                                          QList<vCardFieldParam>())
                                   .encode(version));
    for (const vCardField& field : m_fields)
        lines << vCardText::fromUtf8UpToZero(field.encode(version));
    lines << QString::fromLatin1(kEnd);
    return lines.join(QLatin1Char('\n')).toUtf8();
}

QList<vCard> vCard::decodeAll(const QByteArray& text)
{
    QList<vCard> cards;
    vCard open;
    bool inCard = false;
    for (const QByteArray& folded : unfoldedLines(text)) {
        const QByteArray line = withoutItemGroup(folded).simplified();
        if (!inCard) {
            if (isLine(line, kBegin)) {
                open = vCard();
                inCard = true;
            }
        } else if (isLine(line, kEnd)) {
            cards << open;
            inCard = false;
        } else {
            open.addFields(vCardField::decodeLine(line));
        }
    }
    return cards;
}

bool vCard::writeToFile(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = encode(Version21);
    const bool written = file.write(text) == text.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

QList<vCard> vCard::readFile(const QString& path)
{
    QFile file(path);
    // Read as bytes: the reader knows every kind of line end, while text mode would drop each CR
    // and with it the line ends of a file that has nothing else.
    if (!file.open(QIODevice::ReadOnly))
        return QList<vCard>();
    return decodeAll(file.readAll());
}
