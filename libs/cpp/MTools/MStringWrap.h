#pragma once

#include <MTools/MString.h>

#include <cstddef>
#include <ostream>

namespace MTools {

// A byte string that formats numbers and single characters into their text
// ("%d", "%u", "%f"), without a terminating zero and without a length limit.
class MStringWrap : public MString
{
public:
    MStringWrap(const char* text);
    MStringWrap(const char* buffer, int size);
    // size zero bytes. Takes an unsigned size, since an int argument formats its value.
    explicit MStringWrap(std::size_t size);
    MStringWrap(const int& value);
    MStringWrap(const long& value);
    MStringWrap(const char& c);
    MStringWrap(const float& value);
    MStringWrap(const double& value);
    MStringWrap(const unsigned int& value);
    // Formatted after conversion to single precision.
    MStringWrap(const long double& value);
    ~MStringWrap() override;

    using MString::operator=;

    // Writes the text up to its first zero byte and a new line to standard output.
    virtual std::ostream& printLine();

private:
    void setFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

}  // namespace MTools
