#pragma once

#include <MTools/vCardField.h>
#include <MTools/vCardFieldParam.h>

#include <QByteArray>
#include <QList>
#include <QString>

// One electronic business card (vCard 2.1 or 3.0): an ordered list of fields.
class vCard
{
public:
    enum Version { Version21 = 0, Version30 = 1 };

    vCard();
    explicit vCard(const QList<vCardField>& fields);
    vCard(const vCard& other);
    vCard& operator=(const vCard& other);
    virtual ~vCard();

    QList<vCardField> fields() const { return m_fields; }
    void addField(const vCardField& field);
    void addFields(const QList<vCardField>& fields);
    int count() const { return m_fields.count(); }
    bool isValid() const;
    bool contains(const vCardField& field) const;

    // The first field of that name whose parameters equal params (strict) or include all of them.
    vCardField field(const QString& name, const QList<vCardFieldParam>& params, bool strict) const;
    bool containsField(const QString& name, const QList<vCardFieldParam>& params, bool strict) const;

    QByteArray encode(int version) const;
    // Every complete card of the text; anything outside BEGIN:VCARD … END:VCARD is skipped.
    static QList<vCard> decodeAll(const QByteArray& text);

    // Writes the card as version 2.1; true only when the whole text reached the file.
    bool writeToFile(const QString& path) const;
    // Every card of the file; an empty list when it cannot be read.
    static QList<vCard> readFile(const QString& path);

private:
    int indexOfField(const QString& name, const QList<vCardFieldParam>& params, bool strict) const;

    QList<vCardField> m_fields;
};
