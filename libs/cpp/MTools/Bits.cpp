#include <MTools/Bits.h>

#include <cstring>
#include <iostream>
#include <vector>

namespace MTools {

namespace {

std::vector<unsigned char> bitsOf(const Bits& bits)
{
    std::vector<unsigned char> values(bits.width());
    for (unsigned int i = 0; i < bits.width(); ++i)
        values[i] = static_cast<unsigned char>(bits.getBit(i));
    return values;
}

}  // namespace

Bits::Bits(const int& width)
    : m_storage(nullptr), m_width(width > 0 ? static_cast<unsigned int>(width) : 0), m_byteCount(bytesFor(m_width))
{
    if (m_byteCount > 0)
        m_storage = new unsigned char[m_byteCount]();
}

Bits::Bits(const Bits& other) : m_storage(nullptr), m_width(other.m_width), m_byteCount(other.m_byteCount)
{
    if (m_byteCount > 0) {
        m_storage = new unsigned char[m_byteCount];
        std::memcpy(m_storage, other.m_storage, m_byteCount);
    }
}

Bits& Bits::operator=(const Bits& other)
{
    if (&other == this)
        return *this;
    unsigned char* storage = nullptr;
    if (other.m_byteCount > 0) {
        storage = new unsigned char[other.m_byteCount];
        std::memcpy(storage, other.m_storage, other.m_byteCount);
    }
    delete[] m_storage;
    m_storage = storage;
    m_width = other.m_width;
    m_byteCount = other.m_byteCount;
    return *this;
}

Bits::~Bits()
{
    delete[] m_storage;
}

int Bits::bytesFor(unsigned int width)
{
    return static_cast<int>(width / 8 + (width % 8 != 0 ? 1 : 0));
}

void Bits::setBytes(const char* bytes)
{
    if (bytes != nullptr && m_byteCount > 0)
        std::memcpy(m_storage, bytes, m_byteCount);
}

void Bits::invert()
{
    for (int i = 0; i < m_byteCount; ++i)
        m_storage[i] = static_cast<unsigned char>(~m_storage[i]);
}

int Bits::getBit(const unsigned int& position) const
{
    if (position >= m_width)
        return -1;
    return (m_storage[position / 8] >> (position % 8)) & 1;
}

void Bits::setBit(const unsigned int& position, const int& value)
{
    if (position >= m_width) {
        std::cerr << "Bits::setBit(int,int) Position is out of range" << std::endl;
        return;
    }
    const auto mask = static_cast<unsigned char>(1u << (position % 8));
    if (value != 0)
        m_storage[position / 8] |= mask;
    else
        m_storage[position / 8] &= static_cast<unsigned char>(~mask);
}

void Bits::setCode(const int& value)
{
    int rest = value;
    for (unsigned int position = 0; position < 32; ++position) {
        setBit(position, rest & 1);
        rest >>= 1;
    }
}

int Bits::getCode(const int& n) const
{
    if (n < 1 || n > 39 || static_cast<unsigned int>(n) > m_width) {
        std::cerr << "Bits::getCode(int) Out Of Range" << std::endl;
        return 0;
    }
    const unsigned int fitting = n < 32 ? static_cast<unsigned int>(n) : 32;
    unsigned int code = 0;
    for (unsigned int i = 0; i < fitting; ++i)
        code |= static_cast<unsigned int>(getBit(i)) << i;
    return static_cast<int>(code);
}

int Bits::rotateRight(const unsigned int& n)
{
    if (n == 0 || m_width == 0)
        return 0;
    const std::vector<unsigned char> old = bitsOf(*this);
    const unsigned int steps = n % m_width;
    for (unsigned int j = 0; j < m_width; ++j)
        setBit(j, old[(j + steps) % m_width]);
    return old[(n - 1) % m_width];
}

int Bits::shiftRight(const unsigned int& n)
{
    if (n == 0 || m_width == 0)
        return 0;
    const std::vector<unsigned char> old = bitsOf(*this);
    for (unsigned int j = 0; j < m_width; ++j)
        setBit(j, n < m_width && j < m_width - n ? old[j + n] : 0);
    return n <= m_width ? old[n - 1] : 0;
}

int Bits::rotateLeft(const unsigned int& n)
{
    if (n == 0 || m_width == 0)
        return 0;
    const std::vector<unsigned char> old = bitsOf(*this);
    const unsigned int steps = n % m_width;
    for (unsigned int j = 0; j < m_width; ++j)
        setBit(j, old[(j + m_width - steps) % m_width]);
    return old[(m_width - steps) % m_width];
}

int Bits::shiftLeft(const unsigned int& n)
{
    if (n == 0 || m_width == 0)
        return 0;
    const std::vector<unsigned char> old = bitsOf(*this);
    for (unsigned int j = 0; j < m_width; ++j)
        setBit(j, j >= n ? old[j - n] : 0);
    return n <= m_width ? old[m_width - n] : 0;
}

Bits& Bits::removeLowBits(const unsigned int& n)
{
    const std::vector<unsigned char> old = bitsOf(*this);
    const unsigned int kept = n < m_width ? m_width - n : 0;
    resize(kept);
    for (unsigned int j = 0; j < kept; ++j)
        setBit(j, old[j + n]);
    return *this;
}

Bits& Bits::append(const Bits& other)
{
    const std::vector<unsigned char> low = bitsOf(*this);
    const std::vector<unsigned char> high = bitsOf(other);
    resize(static_cast<unsigned int>(low.size() + high.size()));
    for (unsigned int j = 0; j < low.size(); ++j)
        setBit(j, low[j]);
    for (unsigned int j = 0; j < high.size(); ++j)
        setBit(static_cast<unsigned int>(low.size()) + j, high[j]);
    return *this;
}

template <typename Combine>
void Bits::combine(const Bits& other, bool keepBeyondOther, Combine operation)
{
    for (unsigned int i = 0; i < m_width; ++i) {
        if (i < other.m_width)
            setBit(i, operation(getBit(i), other.getBit(i)));
        else if (!keepBeyondOther)
            setBit(i, 0);
    }
}

void Bits::xorWith(const Bits& other)
{
    combine(other, true, [](int a, int b) { return a ^ b; });
}

void Bits::andWith(const Bits& other)
{
    combine(other, false, [](int a, int b) { return a & b; });
}

void Bits::orWith(const Bits& other)
{
    combine(other, true, [](int a, int b) { return a | b; });
}

void Bits::print(std::ostream& stream) const
{
    for (unsigned int i = m_width; i > 0; --i)
        stream << getBit(i - 1);
}

void Bits::printLine() const
{
    for (unsigned int i = 0; i < m_width; ++i)
        std::cout << getBit(i);
    std::cout << std::endl;
}

int Bits::toInt() const
{
    unsigned int value = 0;
    for (int k = 0; k < 4 && k < m_byteCount; ++k)
        value |= static_cast<unsigned int>(m_storage[k]) << (8 * k);
    return static_cast<int>(value);
}

unsigned int Bits::width() const
{
    return m_width;
}

int Bits::byteCount() const
{
    return m_byteCount;
}

// New storage starts as zeros, spare bits included, so whole-byte reads stay defined.
void Bits::resize(unsigned int width)
{
    delete[] m_storage;
    m_width = width;
    m_byteCount = bytesFor(width);
    m_storage = m_byteCount > 0 ? new unsigned char[m_byteCount]() : nullptr;
}

}  // namespace MTools
