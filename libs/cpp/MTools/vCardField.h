#pragma once

#include <MTools/vCardFieldParam.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One vCard content line: a property name, its ";"-separated value components and its parameters.
class vCardField
{
public:
    vCardField();
    vCardField(const QString& name, const QStringList& values, const QList<vCardFieldParam>& params);
    // The value is split at every ";" (empty components kept).
    vCardField(const QString& name, const QString& value, const QList<vCardFieldParam>& params);
    // The parameters are read from their text form, e.g. "TYPE=HOME,VOICE".
    vCardField(const QString& name, const QString& value, const QString& params);
    vCardField(const QString& name, const QStringList& values, const QString& params);

    QString name() const { return m_name; }
    QStringList values() const { return m_values; }
    QList<vCardFieldParam> params() const { return m_params; }
    QString value() const;
    bool isValid() const;

    // Parameters take no part in the comparison.
    bool operator==(const vCardField& other) const;
    bool operator!=(const vCardField& other) const;

    // One content line, written as stored (no escaping, no transfer coding, no folding).
    QByteArray encode(int version) const;
    // The fields of one or more text lines; lines without a ":" and VERSION lines give none.
    static QList<vCardField> decodeLine(const QByteArray& line);

    static vCardField makeName(const QString& givenName, const QString& familyName,
                               const QString& additionalNames, const QString& prefix,
                               const QString& suffix, const QList<vCardFieldParam>& params);
    static vCardField makeAddress(const QString& street, const QString& locality, const QString& region,
                                  const QString& postalCode, const QString& country,
                                  const QString& postOfficeBox, const QString& extendedAddress,
                                  const QList<vCardFieldParam>& params);
    static vCardField makeBirthday(const QDate& date, const QList<vCardFieldParam>& params);
    static vCardField makeBirthday(const QDateTime& dateTime, const QList<vCardFieldParam>& params);
    static vCardField makeOrganization(const QString& name, const QStringList& units,
                                       const QList<vCardFieldParam>& params);
    static vCardField makeGeoPosition(double latitude, double longitude,
                                      const QList<vCardFieldParam>& params);

private:
    QString m_name;
    QStringList m_values;
    QList<vCardFieldParam> m_params;
};
