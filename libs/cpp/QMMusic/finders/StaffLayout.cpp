#include <QMMusic/finders/StaffLayout.h>

#include <algorithm>
#include <cmath>

namespace QMMusic {

namespace {

constexpr int kC0Position = 58;
constexpr int kPositionsPerOctave = 7;
const char kLetters[] = "CDEFGAB";

}  // namespace

QString staffPositionNote(int position)
{
    if (position < 0 || position > kC0Position)
        return QString();
    const int stepsAboveC0 = kC0Position - position;
    const int octave = stepsAboveC0 / kPositionsPerOctave;
    const int letter = stepsAboveC0 % kPositionsPerOctave;
    return QChar::fromLatin1(kLetters[letter]) + QString::number(octave);
}

int highestNamedStaffPosition(const StaffLayout& layout)
{
    // The note box of position p starts half a spacing above it and may reach up to 1.2 note
    // heights above the first line, so the half spacing above that line is still named.
    return std::clamp(2 * layout.firstLine - 1, 0, kC0Position);
}

int lowestNamedStaffPosition(const StaffLayout& layout)
{
    // A pointer at height y names trunc(2 y / spacing + 2 lineOffset); y stays below the
    // height, which is lineCount / scale spacings.
    const double bound = 2.0 * layout.lineCount / double(layout.scale) + 2.0 * layout.lineOffset;
    return std::clamp(int(std::ceil(bound)) - 1, 0, kC0Position);
}

}  // namespace QMMusic
