#include <MTools/MString.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace {

int g_liveStrings = 0;

const char kClassId[] = "41c69b52-961b-4eee-b5aa-36a830fc3d81";

char* copyOf(const char* bytes, unsigned int length)
{
    if (length == 0)
        return nullptr;
    char* copy = new char[length];
    std::memcpy(copy, bytes, length);
    return copy;
}

// Opens a file for reading; a folder is refused like a file that cannot be opened.
std::FILE* openForReading(const char* path)
{
    if (path == nullptr)
        throw "can not open the file";
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        throw "can not open the file";
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
        std::fclose(file);
        throw "can not open the file";
    }
    return file;
}

}  // namespace

MString::MString() : m_instanceNumber(g_liveStrings++), m_data(nullptr), m_length(0) {}

MString::MString(const char* text)
    : m_instanceNumber(g_liveStrings++),
      m_data(nullptr),
      m_length(text != nullptr ? static_cast<unsigned int>(std::strlen(text)) : 0)
{
    m_data = copyOf(text, m_length);
}

MString::MString(const char* buffer, int size)
    : m_instanceNumber(g_liveStrings++), m_data(nullptr), m_length(buffer != nullptr && size > 0 ? size : 0)
{
    m_data = copyOf(buffer, m_length);
}

MString::MString(int size) : m_instanceNumber(g_liveStrings++), m_data(nullptr), m_length(size > 0 ? size : 0)
{
    if (m_length > 0)
        m_data = new char[m_length]();
}

MString::MString(const MString& other)
    : m_instanceNumber(g_liveStrings++), m_data(copyOf(other.m_data, other.m_length)), m_length(other.m_length)
{
}

int& MString::instanceCounter()
{
    return g_liveStrings;
}

MString::~MString()
{
    --g_liveStrings;
    delete[] m_data;
}

MString& MString::operator+=(const MString& other)
{
    return append(other);
}

MString MString::operator+(const MString& other) const
{
    MString result(*this);
    result.append(other);
    return result;
}

char& MString::operator[](const int& index)
{
    assert(index >= 0 && static_cast<unsigned int>(index) < m_length);
    return m_data[index];
}

char& MString::at(const int& index)
{
    return operator[](index);
}

bool MString::operator==(const MString& other) const
{
    return equals(other);
}

bool MString::operator!=(const MString& other) const
{
    return !equals(other);
}

bool MString::operator>(const MString& other) const
{
    return compare(other) > 0;
}

bool MString::operator<(const MString& other) const
{
    return compare(other) < 0;
}

bool MString::operator>=(const MString& other) const
{
    return operator>(other) || operator==(other);
}

bool MString::operator<=(const MString& other) const
{
    return operator<(other) || operator==(other);
}

int MString::compare(const MString& other) const
{
    const unsigned int common = std::min(m_length, other.m_length);
    for (unsigned int i = 0; i < common; ++i) {
        const auto mine = static_cast<signed char>(m_data[i]);
        const auto theirs = static_cast<signed char>(other.m_data[i]);
        if (mine != theirs)
            return mine > theirs ? 1 : -1;
    }
    if (m_length == other.m_length)
        return 0;
    return m_length > other.m_length ? 1 : -1;
}

void MString::print(std::ostream& stream) const
{
    for (unsigned int i = 0; i < m_length; ++i)
        stream.put(m_data[i] == '\0' ? ' ' : m_data[i]);
}

bool MString::isEmpty() const
{
    return m_length == 0;
}

MString MString::mid(const int& from, const int& to) const
{
    assert(from >= 0 && from <= to && static_cast<unsigned int>(to) <= m_length);
    return MString(m_data + from, to - from);
}

MString& MString::operator=(const char* text)
{
    const unsigned int length = text != nullptr ? static_cast<unsigned int>(std::strlen(text)) : 0;
    replaceBuffer(copyOf(text, length), length);
    return *this;
}

MString& MString::operator=(const MString& other)
{
    if (&other != this)
        replaceBuffer(copyOf(other.m_data, other.m_length), other.m_length);
    return *this;
}

MString& MString::append(const MString& other)
{
    const unsigned int length = m_length + other.m_length;
    char* joined = length > 0 ? new char[length] : nullptr;
    if (m_length > 0)
        std::memcpy(joined, m_data, m_length);
    if (other.m_length > 0)
        std::memcpy(joined + m_length, other.m_data, other.m_length);
    replaceBuffer(joined, length);
    return *this;
}

MString& MString::add(const MString& other)
{
    return append(other);
}

MString& MString::reverse()
{
    if (m_length > 0)
        std::reverse(m_data, m_data + m_length);
    return *this;
}

bool MString::equals(const MString& other) const
{
    return m_length == other.m_length && (m_length == 0 || std::memcmp(m_data, other.m_data, m_length) == 0);
}

MString& MString::terminate()
{
    char* terminated = new char[m_length + 1];
    if (m_length > 0)
        std::memcpy(terminated, m_data, m_length);
    terminated[m_length] = '\0';
    delete[] m_data;
    m_data = terminated;
    return *this;
}

MString& MString::toUpper()
{
    for (unsigned int i = 0; i < m_length; ++i)
        if (m_data[i] >= 'a' && m_data[i] <= 'z')
            m_data[i] = static_cast<char>(m_data[i] - 32);
    return *this;
}

MString& MString::toLower()
{
    for (unsigned int i = 0; i < m_length; ++i)
        if (m_data[i] >= 'A' && m_data[i] <= 'Z')
            m_data[i] = static_cast<char>(m_data[i] + 32);
    return *this;
}

char* MString::data()
{
    return m_data;
}

const char* MString::constData() const
{
    return m_data;
}

MString& MString::writeFile(const char* path)
{
    std::FILE* file = path != nullptr ? std::fopen(path, "wb") : nullptr;
    if (file == nullptr)
        throw "can not create the file";
    const bool written = m_length == 0 || std::fwrite(m_data, 1, m_length, file) == m_length;
    // A full disk often shows only when the buffered bytes are flushed on closing.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        throw "can not write the file";
    return *this;
}

MString& MString::writeFile(MString& path)
{
    path.terminate();
    return writeFile(path.m_data);
}

const MString& MString::printText(std::ostream& stream) const
{
    const char* end = m_length > 0 ? std::find(m_data, m_data + m_length, '\0') : m_data;
    if (end != m_data)
        stream.write(m_data, end - m_data);
    return *this;
}

MString& MString::readFile(const char* path)
{
    std::FILE* file = openForReading(path);
    const bool sought = std::fseek(file, 0, SEEK_END) == 0;
    const long size = sought ? std::ftell(file) : -1;
    std::fclose(file);
    if (size < 0 || size > 0x7fffffff)
        throw "can not open the file";
    return readFile(path, 0, static_cast<int>(size));
}

MString& MString::readFile(MString& path)
{
    path.terminate();
    return readFile(path.m_data);
}

MString& MString::readFile(const char* path, const int& offset, const int& count)
{
    std::FILE* file = openForReading(path);
    const long start = offset > 0 ? offset : 0;
    const unsigned int length = count > 0 ? static_cast<unsigned int>(count) : 0;
    // Bytes beyond the end of the file stay zero, never leftovers of the heap.
    char* bytes = length > 0 ? new char[length]() : nullptr;
    if (length > 0 && std::fseek(file, start, SEEK_SET) == 0)
        std::fread(bytes, 1, length, file);
    std::fclose(file);
    replaceBuffer(bytes, length);
    return *this;
}

char* MString::toCString()
{
    terminate();
    return m_data;
}

int MString::find(const MString& what, const unsigned int& start) const
{
    if (start >= m_length)
        return -1;
    if (what.m_length > m_length)
        return -1;
    for (unsigned int i = start; i + what.m_length <= m_length; ++i)
        if (what.m_length == 0 || std::memcmp(m_data + i, what.m_data, what.m_length) == 0)
            return static_cast<int>(i);
    return -1;
}

int MString::length() const
{
    return static_cast<int>(m_length);
}

MString MString::classId() const
{
    return MString(kClassId);
}

MString MString::objectId() const
{
    MString id = classId();
    id.append(MString(std::to_string(m_instanceNumber).c_str()));
    return id;
}

MString MString::className() const
{
    return MString("MString");
}

int MString::instanceCount() const
{
    return g_liveStrings;
}

void MString::replaceBuffer(char* newData, unsigned int newLength)
{
    delete[] m_data;
    m_data = newData;
    m_length = newLength;
}
