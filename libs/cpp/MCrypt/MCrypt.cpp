#include <MCrypt/MCrypt.h>

#include <MCrypt/Rijndael.h>

#include <array>

namespace {

constexpr int kKeyBytes = 32;
constexpr int kBlockBytes = 32;

unsigned char keyByte(QChar unit)
{
    return unit.unicode() < 256 ? static_cast<unsigned char>(unit.unicode()) : 0;
}

std::array<unsigned char, kKeyBytes> keyBytesOf(const QString& key)
{
    std::array<unsigned char, kKeyBytes> bytes;
    bytes.fill(' ');
    for (int i = 0; i < kKeyBytes && i < key.size(); ++i)
        bytes[i] = keyByte(key.at(i));
    return bytes;
}

const unsigned char* bytesAt(const QByteArray& data, int offset)
{
    return reinterpret_cast<const unsigned char*>(data.constData()) + offset;
}

}  // namespace

namespace MCrypt {

QByteArray encryptWithKey(const QString& key, const QByteArray& data)
{
    if (!Rijndael::initTables(true, false))
        return QByteArray();
    Rijndael cipher;
    cipher.setParameters(256, 256);
    cipher.startEncryption(keyBytesOf(key).data());

    QByteArray result;
    result.reserve((data.size() / kBlockBytes + 1) * kBlockBytes);
    unsigned char out[kBlockBytes];
    int offset = 0;
    for (; offset + kBlockBytes <= data.size(); offset += kBlockBytes) {
        cipher.encryptBlock(bytesAt(data, offset), out);
        result.append(reinterpret_cast<const char*>(out), kBlockBytes);
    }
    QByteArray last = data.mid(offset);
    last.append(QByteArray(kBlockBytes - last.size(), ' '));
    cipher.encryptBlock(bytesAt(last, 0), out);
    result.append(reinterpret_cast<const char*>(out), kBlockBytes);
    return result;
}

QByteArray decryptWithKey(const QString& key, const QByteArray& data)
{
    if (!Rijndael::initTables(true, false))
        return QByteArray();
    Rijndael cipher;
    cipher.setParameters(256, 256);
    cipher.startDecryption(keyBytesOf(key).data());

    QByteArray result;
    result.reserve(data.size());
    unsigned char out[kBlockBytes];
    for (int offset = 0; offset + kBlockBytes <= data.size(); offset += kBlockBytes) {
        cipher.decryptBlock(bytesAt(data, offset), out);
        result.append(reinterpret_cast<const char*>(out), kBlockBytes);
    }
    return result;
}

QByteArray xorWithKey(const QString& key, const QByteArray& data)
{
    QByteArray result = data;
    if (key.isEmpty())
        return result;
    for (int i = 0; i < result.size(); ++i)
        result[i] = static_cast<char>(static_cast<unsigned char>(result[i]) ^ keyByte(key.at(i % key.size())));
    return result;
}

QByteArray zerosWithKey(const QString&, const QByteArray& data)
{
    return QByteArray(data.size(), '\0');
}

QByteArray emptyBytes()
{
    return QByteArray();
}

}  // namespace MCrypt
