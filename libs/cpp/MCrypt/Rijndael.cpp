#include <MCrypt/Rijndael.h>

#include <MTools/Check.h>

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <sstream>

unsigned char Rijndael::gf2_8_inv[256];
unsigned char Rijndael::byteSub[256];
unsigned char Rijndael::invByteSub[256];
unsigned int Rijndael::rCon[60];

namespace {

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
unsigned char multiply(unsigned char a, unsigned char b)
{
    unsigned char product = 0;
    while (b != 0) {
        if (b & 1)
            product ^= a;
        const bool carry = (a & 0x80) != 0;
        a = static_cast<unsigned char>(a << 1);
        if (carry)
            a ^= 0x1B;
        b >>= 1;
    }
    return product;
}

unsigned char rotateLeft(unsigned char b, int n)
{
    return static_cast<unsigned char>((b << n) | (b >> (8 - n)));
}

[[maybe_unused]] const bool tablesLoaded = Rijndael::initTables(true, false);

template <typename T, int N>
bool storeOrCompare(bool create, T (&stored)[N], const T (&built)[N])
{
    if (create) {
        std::copy(built, built + N, stored);
        return true;
    }
    return std::equal(built, built + N, stored);
}

void writeBytes(std::ostream& stream, const unsigned char* bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        stream << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(bytes[i]) << ' ';
        if ((i + 1) % 16 == 0)
            stream << '\n';
    }
    stream << std::dec;
}

}  // namespace

void Rijndael::setParameters(int keyBits, int blockBits)
{
    const auto valid = [](int bits) { return bits == 128 || bits == 192 || bits == 256; };
    if (!valid(keyBits) || !valid(blockBits)) {
        m_nb = m_nk = m_nr = m_blockBytes = 0;
        return;
    }
    m_nk = keyBits / 32;
    m_nb = blockBits / 32;
    m_nr = std::max(m_nk, m_nb) + 6;
    m_blockBytes = 4 * m_nb;
    m_shift[0] = 0;
    m_shift[1] = 1;
    m_shift[2] = m_nb == 8 ? 3 : 2;
    m_shift[3] = m_nb == 8 ? 4 : 3;
}

void Rijndael::startEncryption(const unsigned char* key)
{
    expandKey(key);
}

void Rijndael::startDecryption(const unsigned char* key)
{
    expandKey(key);
}

void Rijndael::expandKey(const unsigned char* key)
{
    // Named as the algorithm names the key length, so the failed check reads "Nk > 0".
    const int Nk = m_nk;
    MTOOLS_CHECK(Nk > 0);
    std::copy(key, key + 4 * m_nk, m_roundKeys);
    const int words = (m_nr + 1) * m_nb;
    for (int i = m_nk; i < words; ++i) {
        unsigned char temp[4];
        std::copy(m_roundKeys + 4 * (i - 1), m_roundKeys + 4 * i, temp);
        if (i % m_nk == 0) {
            std::rotate(temp, temp + 1, temp + 4);
            for (unsigned char& b : temp)
                b = byteSub[b];
            temp[0] ^= static_cast<unsigned char>(rCon[i / m_nk] & 0xFF);
        } else if (m_nk > 6 && i % m_nk == 4) {
            for (unsigned char& b : temp)
                b = byteSub[b];
        }
        for (int b = 0; b < 4; ++b)
            m_roundKeys[4 * i + b] = m_roundKeys[4 * (i - m_nk) + b] ^ temp[b];
    }
}

void Rijndael::addRoundKey(int round)
{
    const unsigned char* roundKey = m_roundKeys + round * m_blockBytes;
    for (int b = 0; b < m_blockBytes; ++b)
        m_state[b] ^= roundKey[b];
}

void Rijndael::substitute(const unsigned char* table)
{
    for (int b = 0; b < m_blockBytes; ++b)
        m_state[b] = table[m_state[b]];
}

void Rijndael::shiftRows(bool inverse)
{
    unsigned char row[8];
    for (int r = 1; r < 4; ++r) {
        const int shift = inverse ? m_nb - m_shift[r] : m_shift[r];
        for (int c = 0; c < m_nb; ++c)
            row[c] = m_state[r + 4 * ((c + shift) % m_nb)];
        for (int c = 0; c < m_nb; ++c)
            m_state[r + 4 * c] = row[c];
    }
}

void Rijndael::mixColumns(bool inverse)
{
    static const unsigned char forward[4] = {2, 3, 1, 1};
    static const unsigned char backward[4] = {0x0E, 0x0B, 0x0D, 0x09};
    const unsigned char* factors = inverse ? backward : forward;
    for (int c = 0; c < m_nb; ++c) {
        unsigned char* column = m_state + 4 * c;
        unsigned char mixed[4];
        for (int r = 0; r < 4; ++r) {
            mixed[r] = 0;
            for (int k = 0; k < 4; ++k)
                mixed[r] ^= multiply(factors[(k - r + 4) % 4], column[k]);
        }
        std::copy(mixed, mixed + 4, column);
    }
}

void Rijndael::checkState(int round, const unsigned char* expected) const
{
    if (expected == nullptr)
        return;
    const unsigned char* should = expected + (round - 1) * m_blockBytes;
    if (std::equal(m_state, m_state + m_blockBytes, should))
        return;
    std::ostringstream text;
    text << "State " << round << " failed:\n";
    text << "State     : ";
    writeBytes(text, m_state, m_blockBytes);
    text << "Should be : ";
    writeBytes(text, should, m_blockBytes);
    std::cerr << text.str();
}

void Rijndael::encryptBlock(const unsigned char* in, unsigned char* out, const unsigned char* expected)
{
    std::copy(in, in + m_blockBytes, m_state);
    addRoundKey(0);
    for (int round = 1; round < m_nr; ++round) {
        substitute(byteSub);
        shiftRows(false);
        mixColumns(false);
        addRoundKey(round);
        checkState(round, expected);
    }
    substitute(byteSub);
    shiftRows(false);
    addRoundKey(m_nr);
    std::copy(m_state, m_state + m_blockBytes, out);
}

void Rijndael::decryptBlock(const unsigned char* in, unsigned char* out, const unsigned char* expected)
{
    std::copy(in, in + m_blockBytes, m_state);
    addRoundKey(m_nr);
    shiftRows(true);
    substitute(invByteSub);
    for (int round = m_nr - 1; round >= 1; --round) {
        checkState(round, expected);
        addRoundKey(round);
        mixColumns(true);
        shiftRows(true);
        substitute(invByteSub);
    }
    addRoundKey(0);
    std::copy(m_state, m_state + m_blockBytes, out);
}

int Rijndael::parity(unsigned char byte)
{
    int result = 0;
    for (; byte != 0; byte >>= 1)
        result ^= byte & 1;
    return result;
}

bool Rijndael::initTables(bool create, bool dump)
{
    MTOOLS_CHECK(multiply(0x57, 0x13) == 0xFE);
    MTOOLS_CHECK(multiply(0xFF, 0x55) == 0xF8);

    unsigned char inverse[256] = {};
    for (int i = 1; i < 256; ++i) {
        int j = 1;
        while (j < 256 && multiply(static_cast<unsigned char>(i), static_cast<unsigned char>(j)) != 1)
            ++j;
        inverse[i] = static_cast<unsigned char>(j);
    }

    unsigned char substitution[256];
    unsigned char inverseSubstitution[256];
    for (int i = 0; i < 256; ++i) {
        const unsigned char b = inverse[i];
        substitution[i] = b ^ rotateLeft(b, 1) ^ rotateLeft(b, 2) ^ rotateLeft(b, 3) ^ rotateLeft(b, 4) ^ 0x63;
    }
    for (int j = 0; j < 256; ++j)
        inverseSubstitution[substitution[j]] = static_cast<unsigned char>(j);

    unsigned int constants[60] = {};
    unsigned char power = 1;
    for (int i = 1; i < 60; ++i) {
        constants[i] = power;
        power = multiply(power, 2);
    }

    bool ok = storeOrCompare(create, gf2_8_inv, inverse);
    ok = ok && storeOrCompare(create, byteSub, substitution);
    ok = ok && storeOrCompare(create, invByteSub, inverseSubstitution);
    ok = ok && storeOrCompare(create, rCon, constants);

    if (dump) {
        if (std::FILE* file = std::fopen("Tables.dat", "w")) {
            const struct { const char* name; const unsigned char* table; } byteTables[] = {
                {"gf2_8_inv", gf2_8_inv}, {"byte_sub", byteSub}, {"inv_byte_sub", invByteSub}};
            for (const auto& entry : byteTables) {
                std::fprintf(file, "%s\n", entry.name);
                for (int i = 0; i < 256; ++i)
                    std::fprintf(file, (i + 1) % 16 == 0 ? "0x%02x,\n" : "0x%02x,", entry.table[i]);
                std::fprintf(file, "\n\n");
            }
            std::fprintf(file, "RCon\n");
            for (int i = 0; i < 60; ++i)
                std::fprintf(file, (i + 1) % 8 == 0 ? "0x%08x,\n" : "0x%08x,", rCon[i]);
            std::fclose(file);
        }
    }
    return ok;
}
