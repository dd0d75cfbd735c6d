#include <MTools/vCardField.h>

#include <MTools/vCard.h>
#include <MTools/vCardText.h>

namespace {

const QLatin1String kBegin("BEGIN:VCARD");
const QLatin1String kEnd("END:VCARD");

QStringList splitValue(const QString& value)
{
    return value.split(QLatin1Char(';'));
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
    const QByteArray params = vCardFieldParam::encodeList(m_params, version);
    if (!params.isEmpty())
        line += ';' + params;
    line += ':' + value().toUtf8();
    return line;
}

QList<vCardField> vCardField::decodeLine(const QByteArray& line)
{
    QList<vCardField> fields;
    const QStringList pieces = vCardText::fromUtf8UpToZero(line).split(QLatin1Char('\n'));
    for (const QString& piece : pieces) {
        if (piece == kBegin || piece == kEnd)
            continue;
        // Everything after the first ":" is the value: URLs, times and escaped colons keep their text.
        const int colon = piece.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString head = piece.left(colon);
        const int semicolon = head.indexOf(QLatin1Char(';'));
        const QString name = semicolon < 0 ? head : head.left(semicolon);
        if (name == QLatin1String("VERSION"))
            continue;
        const QString params = semicolon < 0 ? QString() : head.mid(semicolon + 1);
        fields << vCardField(name, splitValue(piece.mid(colon + 1)), vCardFieldParam::decodeList(params.toUtf8()));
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
