#include <MTools/vCardFieldParam.h>

#include <MTools/vCard.h>
#include <MTools/vCardText.h>

#include <QStringList>

namespace {

bool isKnownVersion(int version)
{
    return version == vCard::Version21 || version == vCard::Version30;
}

QByteArray assignment(const char* key, const QString& value)
{
    return QStringLiteral("%1=%2").arg(QLatin1String(key), value).toUtf8();
}

// A quoted value lists its types with commas ("work,voice" is work and voice). Written back,
// the list comes out unquoted and reads as two types, so one type "work,voice" would not
// survive a round trip.
QList<vCardFieldParam> typesIn(const QString& piece)
{
    const QString text = vCardText::unquoted(piece);
    if (text.size() == piece.size())
        return {vCardFieldParam(text, vCardFieldParam::Type)};
    QList<vCardFieldParam> types;
    for (const QString& type : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        types << vCardFieldParam(type, vCardFieldParam::Type);
    return types;
}

}  // namespace

vCardFieldParam::vCardFieldParam() : m_group(Other) {}

vCardFieldParam::vCardFieldParam(const QString& value, int group) : m_group(group), m_value(value) {}

bool vCardFieldParam::isValid() const
{
    return !m_value.isEmpty();
}

bool vCardFieldParam::operator==(const vCardFieldParam& other) const
{
    return m_group == other.m_group && m_value == other.m_value;
}

bool vCardFieldParam::operator!=(const vCardFieldParam& other) const
{
    return !(*this == other);
}

QByteArray vCardFieldParam::encode(int version) const
{
    if (!isKnownVersion(version))
        return QByteArray();
    QByteArray text;
    switch (m_group) {
    case Type:
        text = version == vCard::Version30 ? assignment("TYPE", m_value) : m_value.toUtf8();
        break;
    case Encoding:
        text = assignment("ENCODING", m_value);
        break;
    case Charset:
        text = assignment("CHARSET", m_value);
        break;
    default:
        text = m_value.toUtf8();
        break;
    }
    return vCardText::toUpperAscii(text);
}

QByteArray vCardFieldParam::encodeList(const QList<vCardFieldParam>& params, int version)
{
    QList<QByteArray> parts;
    if (version == vCard::Version21) {
        for (const vCardFieldParam& param : params)
            parts << param.encode(vCard::Version21);
    } else if (version == vCard::Version30) {
        QList<QByteArray> types, encodings, charsets, others;
        for (const vCardFieldParam& param : params) {
            const QByteArray text = param.encode(vCard::Version21);
            switch (param.group()) {
            case Type: types << text; break;
            case Encoding: encodings << text; break;
            case Charset: charsets << text; break;
            default: others << text; break;
            }
        }
        if (!types.isEmpty())
            parts << "TYPE=" + types.join(',');
        parts << others << charsets << encodings;
    }
    return vCardText::toUpperAscii(parts.join(';'));
}

QList<vCardFieldParam> vCardFieldParam::decodeList(const QByteArray& text)
{
    QList<vCardFieldParam> result;
    // Separators inside a quoted value ("work,voice", "Mail Drop; 2nd floor") belong to the value.
    const QStringList parts = vCardText::splitOutsideQuotes(vCardText::fromUtf8UpToZero(text).simplified(), QLatin1Char(';'));
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        if (part.startsWith(QLatin1String("TYPE"), Qt::CaseInsensitive)) {
            const QStringList types = vCardText::splitOutsideQuotes(part.mid(5), QLatin1Char(','));
            for (const QString& type : types)
                result << typesIn(type);
        } else if (part.startsWith(QLatin1String("ENCODING"), Qt::CaseInsensitive)) {
            result << vCardFieldParam(vCardText::unquoted(part.mid(9)), Encoding);
        } else if (part.startsWith(QLatin1String("CHARSET"), Qt::CaseInsensitive)) {
            result << vCardFieldParam(vCardText::unquoted(part.mid(8)), Charset);
        } else {
            result << vCardFieldParam(part, Other);
        }
    }
    return result;
}
