#include <QMMusic/finders/StaffLayout.h>

#include <QByteArray>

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

int staffNotePosition(const QString& note)
{
    if (note.size() != 2 || !note.at(1).isDigit())
        return -1;
    const int letter = QByteArray(kLetters).indexOf(note.at(0).toLatin1());
    if (letter < 0)
        return -1;
    const int position = kC0Position - kPositionsPerOctave * note.at(1).digitValue() - letter;
    return position >= 0 ? position : -1;
}

int highestNamedStaffPosition(const StaffLayout& layout)
{
    // The note box of position p starts half a spacing above it and may reach up to 1.2 note
    // heights above the first line, so the half spacing above that line is still named.
    return std::clamp(2 * layout.firstLine - 1, 0, kC0Position);
}

int lowestStaffPositionInView(const StaffLayout& layout)
{
    // Position p lies at (p / 2 - lineOffset) spacings from the top edge, and the widget is
    // lineCount / scale spacings high.
    const double bound = 2.0 * layout.lineCount / double(layout.scale) + 2.0 * layout.lineOffset;
    return int(std::ceil(bound)) - 1;
}

int lowestNamedStaffPosition(const StaffLayout& layout)
{
    return std::clamp(lowestStaffPositionInView(layout), 0, kC0Position);
}

}  // namespace QMMusic
