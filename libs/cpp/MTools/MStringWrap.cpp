#include <MTools/MStringWrap.h>

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <vector>

namespace MTools {

MStringWrap::MStringWrap(const char* text) : MString()
{
    MString::operator=(text);
}

MStringWrap::MStringWrap(const char* buffer, int size) : MString()
{
    MString::operator=(MString(buffer, size));
}

MStringWrap::MStringWrap(std::size_t size) : MString()
{
    MString::operator=(MString(static_cast<int>(size)));
}

MStringWrap::MStringWrap(const int& value) : MString()
{
    setFormatted("%d", value);
}

MStringWrap::MStringWrap(const long& value) : MString()
{
    setFormatted("%ld", value);
}

MStringWrap::MStringWrap(const char& c) : MString()
{
    MString::operator=(MString(&c, 1));
}

MStringWrap::MStringWrap(const float& value) : MString()
{
    setFormatted("%f", static_cast<double>(value));
}

MStringWrap::MStringWrap(const double& value) : MString()
{
    setFormatted("%f", value);
}

MStringWrap::MStringWrap(const unsigned int& value) : MString()
{
    setFormatted("%u", value);
}

MStringWrap::MStringWrap(const long double& value) : MString()
{
    setFormatted("%f", static_cast<double>(static_cast<float>(value)));
}

MStringWrap::~MStringWrap() = default;

std::ostream& MStringWrap::printLine()
{
    std::cout << toCString() << std::endl;
    return std::cout;
}

// Measures the text first, so "%f" of a very large double is kept whole.
void MStringWrap::setFormatted(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length > 0) {
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, arguments);
        MString::operator=(MString(text.data(), length));
    }
    va_end(arguments);
}

}  // namespace MTools
