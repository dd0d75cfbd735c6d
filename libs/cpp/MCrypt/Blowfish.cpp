#include <MCrypt/Blowfish.h>

#include <MCrypt/BlowfishDigits.h>

#include <MTools/Check.h>

#include <algorithm>
#include <utility>

Blowfish::Blowfish(const unsigned char* key, int length)
{
    MTOOLS_CHECK(key != nullptr && length >= 1);
    for (unsigned int*& box : m_s)
        box = new unsigned int[256];
    std::copy(BlowfishDigits::initialP, BlowfishDigits::initialP + kRounds + 2, m_p);
    for (int box = 0; box < 4; ++box)
        std::copy(BlowfishDigits::initialS[box], BlowfishDigits::initialS[box] + 256, m_s[box]);

    int at = 0;
    for (unsigned int& word : m_p) {
        unsigned int keyBits = 0;
        for (int byte = 0; byte < 4; ++byte) {
            keyBits = (keyBits << 8) | key[at];
            at = (at + 1) % length;
        }
        word ^= keyBits;
    }

    unsigned int left = 0;
    unsigned int right = 0;
    for (int i = 0; i < kRounds + 2; i += 2) {
        encrypt(left, right);
        m_p[i] = left;
        m_p[i + 1] = right;
    }
    for (unsigned int* box : m_s) {
        for (int i = 0; i < 256; i += 2) {
            encrypt(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

Blowfish::Blowfish(const Blowfish& other)
{
    for (unsigned int*& box : m_s)
        box = new unsigned int[256];
    copyFrom(other);
}

Blowfish& Blowfish::operator=(const Blowfish& other)
{
    if (&other != this)
        copyFrom(other);
    return *this;
}

Blowfish::~Blowfish()
{
    for (unsigned int* box : m_s)
        delete[] box;
}

void Blowfish::copyFrom(const Blowfish& other)
{
    std::copy(other.m_p, other.m_p + kRounds + 2, m_p);
    for (int box = 0; box < 4; ++box)
        std::copy(other.m_s[box], other.m_s[box] + 256, m_s[box]);
}

unsigned int Blowfish::feistel(unsigned int x) const
{
    return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xFF]) ^ m_s[2][(x >> 8) & 0xFF]) + m_s[3][x & 0xFF];
}

void Blowfish::encrypt(unsigned int& left, unsigned int& right) const
{
    for (int i = 0; i < kRounds; ++i) {
        left ^= m_p[i];
        right ^= feistel(left);
        std::swap(left, right);
    }
    std::swap(left, right);
    right ^= m_p[kRounds];
    left ^= m_p[kRounds + 1];
}

void Blowfish::decrypt(unsigned int& left, unsigned int& right) const
{
    for (int i = kRounds + 1; i > 1; --i) {
        left ^= m_p[i];
        right ^= feistel(left);
        std::swap(left, right);
    }
    std::swap(left, right);
    right ^= m_p[1];
    left ^= m_p[0];
}
