// Feeds arbitrary bytes to the byte-string and bit-array operations that take outside data.
#include <MTools/Bits.h>
#include <MTools/MString.h>

#include <cstddef>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    // Lies between 1 and size - 1, so text gets at least one byte and what gets the rest, which
    // may be no bytes at all.
    const int split = data[0] % (size - 1) + 1;
    const auto* bytes = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);

    MString text(bytes + 1, split);
    const MString what(bytes + 1 + split, length - 1 - split);
    text.find(what, data[1] % (split + 2));
    // For any two strings one of the three relations has to hold; the trap turns a gap into a
    // crash that the fuzzer reports.
    const bool ordered = (text < what) || (text > what) || (text == what);
    if (!ordered)
        __builtin_trap();
    std::ostringstream sink;
    text.print(sink);
    text.printText(sink);
    text.toUpper().reverse().append(what).toCString();

    MTools::Bits bits(data[2] % 80);
    bits.setBytes(bytes + 1 + split < bytes + length - 10 ? bytes + 1 + split : nullptr);
    MTools::Bits other(data[3] % 20);
    other.setCode(data[1] * 257);
    // The argument runs from -2 to 42, so negative values are tried as well.
    bits.getCode(data[1] % 45 - 2);
    bits.rotateRight(data[1]);
    bits.shiftLeft(data[2] % 90);
    bits.xorWith(other);
    bits.andWith(other);
    bits.append(other);
    bits.removeLowBits(data[3] % 100);
    bits.print(sink);
    bits.toInt();
    return 0;
}
