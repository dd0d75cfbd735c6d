#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Byte and text helpers shared by the vCard classes.
namespace vCardText {

// Upper-cases ASCII letters only: the byte array's own case mapping treats the bytes as
// Latin-1 and would corrupt multi-byte UTF-8 characters (é, €, Cyrillic, ...).
QByteArray toUpperAscii(QByteArray text);

// The UTF-8 text of the bytes before a first zero byte.
QString fromUtf8UpToZero(const QByteArray& bytes);

// The text of bytes in the named character set ("Windows-1252", "ISO-8859-1", ...); UTF-8 when
// the name is empty or unknown.
QString decode(const QByteArray& bytes, const QString& charset);

// Where the character first occurs outside double quotes; -1 when it does not.
int indexOutsideQuotes(const QByteArray& text, char c);
// The pieces between the separators that stand outside double quotes (empty pieces kept).
QStringList splitOutsideQuotes(const QString& text, QChar separator);
// The text without one pair of enclosing double quotes.
QString unquoted(const QString& text);

// Whether the line is a card's BEGIN or END line, in any letter case.
bool isCardDelimiter(const QByteArray& line);

}  // namespace vCardText
