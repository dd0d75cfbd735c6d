#include <MTools/TextEncoding.h>

namespace MTools {

QRegExp emailRegExp()
{
    return QRegExp(QStringLiteral("([a-zA-Z0-9_\\-\\.]+)@([a-zA-Z0-9_.-])+\\.([a-zA-Z]{2,4}|[0-9]{1,3})"),
                   Qt::CaseSensitive, QRegExp::RegExp);
}

QByteArray toUtf16BigEndian(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar unit : text) {
        bytes.append(static_cast<char>(unit.row()));
        bytes.append(static_cast<char>(unit.cell()));
    }
    return bytes;
}

QString fromUtf16BigEndian(const QByteArray& bytes)
{
    QString text;
    text.reserve((bytes.size() + 1) / 2);
    for (int i = 0; i < bytes.size(); i += 2) {
        const auto high = static_cast<uchar>(bytes.at(i));
        const auto low = i + 1 < bytes.size() ? static_cast<uchar>(bytes.at(i + 1)) : uchar(0);
        text.append(QChar(low, high));
    }
    return text;
}

QString fromLatin1Bytes(const unsigned char* bytes, int length)
{
    if (!bytes || length <= 0)
        return QString();
    return QString::fromLatin1(reinterpret_cast<const char*>(bytes), length);
}

QString toBase64Utf16(const QString& text)
{
    return toBase64String(toUtf16BigEndian(text));
}

QString fromBase64Utf16(const QString& text)
{
    return fromUtf16BigEndian(fromBase64String(text));
}

QString toBase64String(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray fromBase64String(const QString& text)
{
    return QByteArray::fromBase64(text.toLatin1());
}

QByteArray zlibCompress(const QByteArray& data)
{
    constexpr int lengthPrefixSize = 4;
    const QByteArray compressed = qCompress(data, 9);
    if (compressed.size() <= lengthPrefixSize)
        return QByteArray();
    return compressed.mid(lengthPrefixSize);
}

}  // namespace MTools
