/*
 * Holds the fixed table of instruments, with the note range, texts and staff layout of each. It is
 * built on the first call and shared by reference from then on. Its order matters, because
 * FinderAssembly falls back on the first entry.
 */
#include <QMMusic/finders/FinderInstrument.h>

namespace QMMusic {

namespace {

// The arguments are matched by position only. The three whole numbers and the two flags, bass
// before treble, can be swapped without the compiler noticing.
StaffLayout layout(float scale, int firstLine, int lineCount, int lineOffset, bool bassHidden, bool trebleHidden)
{
    StaffLayout staff;
    staff.scale = scale;
    staff.firstLine = firstLine;
    staff.lineCount = lineCount;
    staff.lineOffset = lineOffset;
    staff.bassStaffHidden = bassHidden;
    staff.trebleStaffHidden = trebleHidden;
    return staff;
}

}  // namespace

const QVector<FinderInstrument>& finderInstruments()
{
    // Each row fills FinderInstrument in the order of its fields, so reordering the struct means
    // reordering the rows. Notes are in sample form, so the bass ends at "Dd4", D sharp. The
    // fourth text differs in case between rows and has to stay exactly as the staff expects it.
    static const QVector<FinderInstrument> instruments = {
        // The piano's staff keeps the default layout: both staves, 27 lines.
        {QStringLiteral("Piano"), QStringLiteral("A0"), QStringLiteral("C8"), QStringLiteral("piano"), StaffLayout()},
        {QStringLiteral("Ukulele"), QStringLiteral("C4"), QStringLiteral("C6"), QStringLiteral("Ukulele"),
         layout(1.6f, 8, 16, 6, true, false)},
        {QStringLiteral("Guitar"), QStringLiteral("E2"), QStringLiteral("D6"), QStringLiteral("guitar"),
         layout(1.3f, 8, 22, 5, false, false)},
        {QStringLiteral("Violin"), QStringLiteral("G3"), QStringLiteral("B5"), QStringLiteral("Violin"),
         layout(1.55f, 8, 17, 6, true, false)},
        {QStringLiteral("Bass"), QStringLiteral("E1"), QStringLiteral("Dd4"), QStringLiteral("Bass"),
         layout(1.94f, 15, 25, 12, false, true)},
        {QStringLiteral("Balalaika"), QStringLiteral("E4"), QStringLiteral("E6"), QStringLiteral("Balalaika"),
         layout(1.53f, 7, 15, 6, true, false)},
        {QStringLiteral("Banjo"), QStringLiteral("D3"), QStringLiteral("C6"), QStringLiteral("Banjo"),
         layout(1.42f, 8, 19, 5, true, false)},
        {QStringLiteral("Mandolin"), QStringLiteral("G3"), QStringLiteral("A6"), QStringLiteral("Mandolin"),
         layout(1.42f, 6, 17, 5, true, false)},
    };
    return instruments;
}

}  // namespace QMMusic
