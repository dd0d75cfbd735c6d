/*
 * Holds the measured note heights of each instrument and spells out the notes they belong to. A
 * row stores only its lowest note and a list of heights; staffTableNotes counts up the natural
 * notes from there, one per height, so both lists have the same length and share their indices.
 */
#include <QMMusic/finders/StaffTables.h>

#include <QStringList>

namespace QMMusic {

namespace {

const char NaturalLetters[] = "CDEFGAB";
constexpr int LettersPerOctave = 7;

}  // namespace

const QVector<StaffTableRow>& staffTableRows()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. Heights are measured downwards, so they fall as the notes rise; leaving one out
    // would shift the names of those after it.
    static const QVector<StaffTableRow> rows = {
        {QStringLiteral("piano"), QStringLiteral("A0"),
         {322, 315, 310, 304, 298, 292, 286, 281, 274, 269, 261, 257, 250, 245, 238, 232, 225, 219,
          214, 209, 201, 196, 189, 184, 177, 173, 166, 160, 154, 148, 141, 136, 130, 124, 118, 112,
          106, 100, 94,  88,  82,  76,  69,  63,  57,  52,  46,  40,  34,  28,  22,  15}},
        {QStringLiteral("ukulele"), QStringLiteral("C4"),
         {293, 278, 261, 244, 230, 212, 196, 180, 165, 147, 130, 116, 101, 85, 70}},
        {QStringLiteral("guitar"), QStringLiteral("E2"),
         {310, 301, 288, 279, 270, 259, 251, 240, 232, 222, 213, 203, 194, 183,
          175, 164, 154, 146, 137, 125, 118, 107, 97,  87,  79,  69,  59,  49}},
        {QStringLiteral("bass"), QStringLiteral("E1"),
         {319, 303, 292, 280, 266, 255, 241, 228, 216, 202, 191, 178, 166, 154, 144, 128, 118, 104, 90, 77, 67}},
        {QStringLiteral("violin"), QStringLiteral("G3"),
         {317, 297, 282, 268, 252, 238, 224, 210, 195, 180, 166, 151, 135, 120, 109, 94, 76}},
        {QStringLiteral("mandolin"), QStringLiteral("G3"),
         {315, 302, 288, 273, 263, 248, 234, 217, 205, 190, 183, 166, 158, 145, 125, 109, 98, 82, 71, 56, 43, 29, 17}},
        {QStringLiteral("banjo"), QStringLiteral("D3"),
         {321, 306, 293, 280, 268, 258, 245, 231, 222, 210, 195, 184, 173, 160, 147, 135, 124, 111, 101, 89, 75}},
        {QStringLiteral("balalaika"), QStringLiteral("E4"),
         {268, 252, 234, 217, 201, 184, 169, 152, 137, 117, 103, 84, 70, 51, 36}},
    };
    return rows;
}

QStringList staffTableNotes(const StaffTableRow& row)
{
    const int firstLetter = QByteArray(NaturalLetters).indexOf(row.lowestNote.at(0).toLatin1());
    const int firstOctave = row.lowestNote.mid(1).toInt();
    QStringList notes;
    for (int i = 0; i < row.heights.size(); ++i) {
        // Octaves change at C. For the guitar's E2 the first letter index is 2, so i = 5 gives
        // step 7: letter 7 % 7 = 0 (C) and octave 2 + 7 / 7 = 3, hence C3. The lowest note must
        // start with one of NaturalLetters, or the index would be negative.
        const int step = firstLetter + i;
        notes.append(QChar::fromLatin1(NaturalLetters[step % LettersPerOctave])
                     + QString::number(firstOctave + step / LettersPerOctave));
    }
    return notes;
}

}  // namespace QMMusic
