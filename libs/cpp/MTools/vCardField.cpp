#include <MTools/vCardField.h>

#include <MTools/vCard.h>
#include <MTools/vCardText.h>

namespace {

QStringList splitValue(const QString& value)
{
    return value.split(QLatin1Char(';'));
}

// The value's bytes read in the character set its CHARSET parameter names, UTF-8 without one.
QString decodedValue(const QByteArray& bytes, const QList<vCardFieldParam>& params)
{
    for (const vCardFieldParam& param : params) {
        if (param.group() == vCardFieldParam::Charset)
            return vCardText::decode(bytes, param.value());
    }
    return QString::fromUtf8(bytes);
}

}  // namespace

vCardField::vCardField() = default;

vCardField::vCardField(const QString& name, const QStringList& values, const QList<vCardFieldParam>& params)
    : m_name(name), m_values(values), m_params(params)
{
}

vCardField::vCardField(const QString& name, const QString& value, const QList<vCardFieldParam>& params)
    : vCardField(name, splitValue(value), params)
{
}

vCardField::vCardField(const QString& name, const QString& value, const QString& params)
    : vCardField(name, splitValue(value), vCardFieldParam::decodeList(params.toUtf8()))
{
}

vCardField::vCardField(const QString& name, const QStringList& values, const QString& params)
    : vCardField(name, values, vCardFieldParam::decodeList(params.toUtf8()))
{
}

QString vCardField::value() const
{
    return m_values.join(QLatin1Char(';'));
}

bool vCardField::isValid() const
{
    if (m_name.isEmpty() || m_values.isEmpty())
        return false;
    for (const vCardFieldParam& param : m_params) {
        if (!param.isValid())
            return false;
    }
    return true;
}

bool vCardField::operator==(const vCardField& other) const
{
    return m_name == other.m_name && m_values == other.m_values;
}

bool vCardField::operator!=(const vCardField& other) const
{
    return !(*this == other);
}

QByteArray vCardField::encode(int version) const
{
    if (version != vCard::Version21 && version != vCard::Version30)
        return QByteArray();
    QByteArray line = vCardText::toUpperAscii(m_name.toUtf8());
    // The value is written in UTF-8 whatever character set it was read in; a parameter naming
    // another one would garble it when read again.
    QList<vCardFieldParam> params = m_params;
    for (vCardFieldParam& param : params) {
        if (param.group() == vCardFieldParam::Charset)
            param = vCardFieldParam(QStringLiteral("UTF-8"), vCardFieldParam::Charset);
    }
    const QByteArray paramText = vCardFieldParam::encodeList(params, version);
    if (!paramText.isEmpty())
        line += ';' + paramText;
    line += ':' + value().toUtf8();
    return line;
}

QList<vCardField> vCardField::decodeLine(const QByteArray& line)
{
    QList<vCardField> fields;
    const int zero = line.indexOf('\0');
    const QList<QByteArray> pieces = (zero < 0 ? line : line.left(zero)).split('\n');
    for (const QByteArray& piece : pieces) {
        if (vCardText::isCardDelimiter(piece))
            continue;
        // Everything after the first ":" is the value: URLs, times and escaped colons keep their
        // text. A colon inside a quoted parameter value belongs to the parameter.
        int colon = vCardText::indexOutsideQuotes(piece, ':');
        if (colon < 0)
            colon = piece.indexOf(':');  // a quote left open: read the line as if it had none
        if (colon < 0)
            continue;
        const QByteArray head = piece.left(colon);
        const int semicolon = head.indexOf(';');
        const QString name = QString::fromUtf8(semicolon < 0 ? head : head.left(semicolon));
        if (name == QLatin1String("VERSION"))
            continue;
        const QList<vCardFieldParam> params =
            vCardFieldParam::decodeList(semicolon < 0 ? QByteArray() : head.mid(semicolon + 1));
        fields << vCardField(name, splitValue(decodedValue(piece.mid(colon + 1), params)), params);
    }
    return fields;
}

vCardField vCardField::makeName(const QString& givenName, const QString& familyName,
                                const QString& additionalNames, const QString& prefix, const QString& suffix,
                                const QList<vCardFieldParam>& params)
{
    return vCardField(QStringLiteral("N"), QStringList{familyName, givenName, additionalNames, prefix, suffix},
                      params);
}

vCardField vCardField::makeAddress(const QString& street, const QString& locality, const QString& region,
                                   const QString& postalCode, const QString& country,
                                   const QString& postOfficeBox, const QString& extendedAddress,
                                   const QList<vCardFieldParam>& params)
{
    return vCardField(QStringLiteral("ADR"),
                      QStringList{postOfficeBox, extendedAddress, street, locality, region, postalCode, country},
                      params);
}

vCardField vCardField::makeBirthday(const QDate& date, const QList<vCardFieldParam>& params)
{
    return vCardField(QStringLiteral("BDAY"), QStringList{date.toString(QStringLiteral("yyyy-MM-dd"))}, params);
}

vCardField vCardField::makeBirthday(const QDateTime& dateTime, const QList<vCardFieldParam>& params)
{
    const QString text = dateTime.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss'Z'"));
    return vCardField(QStringLiteral("BDAY"), QStringList{text}, params);
}

vCardField vCardField::makeOrganization(const QString& name, const QStringList& units,
                                        const QList<vCardFieldParam>& params)
{
    return vCardField(QStringLiteral("ORG"), QStringList{name} + units, params);
}

vCardField vCardField::makeGeoPosition(double latitude, double longitude, const QList<vCardFieldParam>& params)
{
    return vCardField(QStringLiteral("GEO"),
                      QStringList{QStringLiteral("%1").arg(latitude), QStringLiteral("%1").arg(longitude)}, params);
}
