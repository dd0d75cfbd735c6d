/*
 * Holds the measured positions of notes on the fingerboards and the piano keyboard, and turns a
 * reference position into a note or key. For fingerboards, the string tables are expanded into
 * points, the points give the sorted list of notes, and both give the order in which a press is
 * tried; the first box that holds the press wins. The piano instead uses two bands of horizontal
 * spans, chosen by y and then searched by x. Every table is built on first use and stays unchanged
 * afterwards, so callers may keep references to it.
 */
#include <QMMusic/finders/BoardLayouts.h>

#include <QMMusic/finders/BoardNotes.h>

#include <algorithm>

namespace QMMusic {

namespace {

// Strings are given as the x and the y of each fret's point, from the open string up, and the
// points over the body. Points lie where the pictures show the string between two frets; a few
// stand out of their fret's column or their string's line, and the tables keep them where the
// pictures were measured.
BoardString boardString(const char* openNote, const QVector<int>& xs, const QVector<int>& ys,
                        const QVector<QPoint>& body, int firstFret = 0)
{
    // Builds one string by pairing xs[i] with ys[i]; the note of a fret is not stored but follows
    // from the open note and the fret number.
    BoardString strung;
    strung.openNote = displayNoteNumber(QLatin1String(openNote));
    strung.firstFret = firstFret;
    // Stops at the shorter list, so a coordinate without its partner is dropped and the string
    // silently loses its highest frets. Keep both lists the same length when editing a table.
    for (int i = 0; i < xs.size() && i < ys.size(); ++i)
        strung.frets.append(QPoint(xs.at(i), ys.at(i)));
    strung.body = body;
    return strung;
}

// Flattens the strings into single points, each carrying its note, string index and fret, so that
// later steps need not go back to the strings.
QVector<BoardPoint> pointsOf(const QVector<BoardString>& strings)
{
    QVector<BoardPoint> points;
    for (int s = 0; s < strings.size(); ++s) {
        const BoardString& strung = strings.at(s);
        for (int i = 0; i < strung.frets.size(); ++i) {
            // The list index counts from the string's own peg, not from the nut. On the banjo's
            // short string, index 0 is fret 5 and sounds 67 + 5 - 5 = 67 (G4); index 17 is fret 22
            // and sounds 84.
            const int fret = strung.firstFret + i;
            points.append({strung.frets.at(i), strung.noteAtFret(fret), s, fret});
        }
        // Points over the body sound the open string, and fret -1 marks them so that the lookup
        // order can put them behind real frets.
        for (const QPoint& body : strung.body)
            points.append({body, strung.openNote, s, -1});
    }
    return points;
}

// Rearranges the points by note, so that overlapping boxes are settled by the kind of note and not
// by nearness. The notes must arrive sorted and must cover every point: a point whose note is
// absent from the list would never be found.
QVector<BoardPoint> lookupOrderOf(const QVector<BoardPoint>& points, const QVector<int>& notes, bool highestLast)
{
    // On the guitar this starts 40, 41, 43 (E2, F2, G2); 42 (F#2) waits until after the highest
    // natural, 86 (D6).
    QVector<int> order = naturalsFirst(notes);
    // Moves the top note behind the sharps. The mandolin's is 93 (A6), a natural that would
    // otherwise be tried before them. At (690, 63) the boxes of fret 16 at x 680 and fret 17 at x
    // 699 both hold the press; with the move, 92 (G#6) answers. The empty check protects last().
    if (highestLast && !order.isEmpty()) {
        order.removeOne(notes.last());
        order.append(notes.last());
    }
    QVector<BoardPoint> ordered;
    for (int note : order) {
        QVector<BoardPoint> ofNote;
        for (const BoardPoint& point : points) {
            if (point.note == note)
                ofNote.append(point);
        }
        // The stable sort keeps points of equal fret in string order, top of the picture first, as
        // with the balalaika's two E4 strings.
        std::stable_sort(ofNote.begin(), ofNote.end(), [](const BoardPoint& a, const BoardPoint& b) {
            // Fret -1 would sort ahead of the open string; 1000 stands above every fret in the
            // tables and sends body points to the end of their note.
            const int fretA = a.fret < 0 ? 1000 : a.fret;
            const int fretB = b.fret < 0 ? 1000 : b.fret;
            return fretA < fretB;
        });
        ordered += ofNote;
    }
    return ordered;
}

// Completes one board from its strings. The steps depend on each other: points first, then the
// notes they name, then the lookup order made from both.
FingerboardLayout layout(const char* name, const QVector<BoardString>& strings, bool fretless = false,
                         bool highestNoteTriedLast = false)
{
    FingerboardLayout board;
    board.name = QLatin1String(name);
    board.fretless = fretless;
    board.strings = strings;
    board.points = pointsOf(strings);
    for (const BoardPoint& point : board.points) {
        // The same note occurs on several strings and again over the body, so only its first
        // occurrence is added.
        if (!board.notes.contains(point.note))
            board.notes.append(point.note);
    }
    // Must come before lookupOrderOf, which takes last() as the highest note; lowestNote and
    // highestNote rely on the same sorting.
    std::sort(board.notes.begin(), board.notes.end());
    board.lookupOrder = lookupOrderOf(board.points, board.notes, highestNoteTriedLast);
    return board;
}

// One line per string keeps the tables readable fret by fret.
// clang-format off
QVector<FingerboardLayout> makeFingerboards()
{
    // Each list of numbers runs in fret order, so inserting or removing a value shifts the note of
    // every later point on that string by a semitone.
    QVector<FingerboardLayout> boards;
    // Each string has 23 points, frets 0 to 22, so the notes run from 40 (E2) up to 64 + 22 = 86
    // (D6).
    boards.append(layout("Guitar", {
        boardString("E4",
                    {106, 141, 183, 223, 261, 299, 336, 372, 405, 438, 470, 500, 531, 559, 588, 613, 640, 662, 684, 707, 727, 749, 767},
                    {78, 78, 78, 77, 78, 78, 78, 77, 77, 78, 76, 76, 74, 75, 74, 73, 74, 75, 74, 73, 75, 74, 74},
                    {{788, 74}}),
        boardString("B3",
                    {106, 143, 183, 223, 261, 300, 335, 370, 406, 437, 470, 501, 532, 559, 586, 613, 639, 662, 684, 707, 728, 749, 768},
                    {87, 89, 89, 90, 89, 89, 90, 89, 90, 90, 90, 90, 89, 89, 90, 89, 90, 87, 88, 88, 88, 88, 89},
                    {{788, 89}}),
        boardString("G3",
                    {110, 139, 183, 223, 262, 300, 335, 371, 405, 438, 471, 500, 532, 559, 587, 613, 638, 662, 684, 707, 728, 749, 768},
                    {98, 100, 102, 100, 101, 102, 105, 102, 103, 102, 103, 104, 102, 104, 102, 104, 103, 102, 104, 104, 104, 102, 103},
                    {{788, 103}}),
        boardString("D3",
                    {106, 141, 184, 222, 261, 300, 334, 371, 406, 437, 469, 500, 532, 560, 587, 613, 638, 662, 684, 707, 729, 750, 766},
                    {111, 112, 114, 113, 113, 113, 116, 115, 116, 118, 115, 116, 116, 116, 116, 116, 117, 117, 117, 117, 117, 118, 118},
                    {{789, 119}}),
        boardString("A2",
                    {104, 141, 183, 221, 261, 299, 335, 369, 405, 438, 470, 500, 531, 559, 586, 613, 638, 662, 684, 706, 729, 749, 767},
                    {122, 121, 125, 125, 123, 126, 125, 127, 127, 127, 128, 129, 130, 129, 130, 130, 130, 132, 130, 133, 133, 132, 133},
                    {{787, 133}}),
        boardString("E2",
                    {104, 141, 182, 223, 261, 300, 336, 370, 403, 438, 470, 500, 532, 558, 586, 613, 638, 662, 684, 707, 729, 748, 768},
                    {132, 133, 136, 134, 136, 139, 138, 140, 140, 140, 142, 141, 143, 143, 143, 144, 145, 144, 146, 146, 146, 147, 148},
                    {{787, 149}}),
    }));
    // The lowest note, 60 (C4), is on the third string, not the bottom one, which is tuned to G4.
    // The order of strings follows the picture and says nothing about pitch.
    boards.append(layout("Ukulele", {
        boardString("A4",
                    {92, 150, 200, 250, 300, 340, 380, 420, 455, 495, 526, 555, 585, 615, 640, 670},
                    {67, 69, 67, 67, 64, 67, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64},
                    {{702, 62}, {735, 62}, {762, 62}, {785, 62}}),
        boardString("E4",
                    {92, 150, 200, 250, 300, 340, 380, 420, 457, 495, 525, 555, 587, 615, 640, 665},
                    {89, 89, 89, 89, 89, 89, 89, 89, 89, 89, 89, 89, 89, 89, 89, 89},
                    {{702, 92}, {735, 92}, {762, 92}, {785, 92}}),
        boardString("C4",
                    {108, 148, 200, 250, 295, 340, 380, 420, 460, 492, 525, 557, 585, 615, 638, 665},
                    {119, 119, 114, 119, 114, 114, 119, 119, 119, 119, 119, 119, 119, 119, 119, 119},
                    {{696, 120}, {734, 120}, {765, 120}, {783, 120}}),
        boardString("G4",
                    {92, 150, 200, 250, 300, 340, 380, 420, 455, 490, 525, 555, 585, 615, 640, 665},
                    {142, 139, 142, 144, 142, 142, 144, 142, 144, 149, 149, 144, 149, 144, 149, 144},
                    {{706, 149}, {743, 149}, {782, 150}}),
    }));
    // Finger positions 0 to 7, a semitone apart.
    boards.append(layout("Violin", {
        boardString("E5",
                    {185, 245, 306, 365, 422, 476, 529, 580},
                    {61, 56, 54, 52, 51, 49, 49, 45},
                    {}),
        boardString("A4",
                    {185, 246, 304, 365, 424, 475, 528, 580},
                    {80, 81, 80, 77, 78, 74, 76, 74},
                    {}),
        boardString("D4",
                    {185, 246, 304, 364, 423, 476, 530, 582},
                    {97, 101, 100, 101, 102, 101, 102, 99},
                    {}),
        boardString("G3",
                    {185, 246, 304, 366, 422, 475, 529, 582},
                    {114, 121, 119, 121, 122, 124, 125, 125},
                    {}),
    }, true));
    // Near the nut the strings lie 12 units apart while a box is 10 high, which leaves narrow
    // strips without a note: at x 73 the open G2 answers for y 62 to 71 and the open D2 for 74 to
    // 83, so y 72 gives none.
    boards.append(layout("Bass", {
        boardString("G2",
                    {73, 114, 171, 222, 271, 316, 358, 398, 437, 472, 507, 538, 569, 597, 625, 649, 674, 697, 719, 735, 759},
                    {67, 67, 69, 67, 64, 64, 64, 63, 63, 61, 62, 59, 61, 60, 59, 58, 58, 59, 59, 58, 58},
                    {{785, 56}}),
        boardString("D2",
                    {73, 115, 170, 223, 268, 318, 357, 399, 437, 473, 506, 539, 568, 598, 625, 649, 673, 696, 718, 739, 759},
                    {79, 78, 79, 78, 77, 77, 77, 79, 77, 78, 77, 77, 77, 76, 77, 77, 77, 77, 76, 76, 78},
                    {{785, 75}}),
        boardString("A1",
                    {73, 116, 171, 221, 270, 315, 359, 397, 434, 471, 507, 539, 568, 598, 624, 650, 674, 696, 718, 739, 758},
                    {91, 91, 91, 91, 91, 91, 93, 92, 93, 93, 95, 94, 95, 94, 94, 96, 94, 96, 95, 96, 97},
                    {{785, 94}}),
        boardString("E1",
                    {73, 117, 170, 221, 270, 315, 358, 396, 435, 472, 506, 538, 569, 597, 625, 649, 674, 698, 719, 738, 758},
                    {103, 104, 105, 105, 109, 107, 107, 108, 108, 109, 111, 111, 112, 112, 112, 113, 113, 114, 113, 114, 114},
                    {{785, 112}}),
    }));
    // Two strings share the tuning E4. Each keeps its own points, so a press on either finds the
    // note, while the list of notes holds it once.
    boards.append(layout("Balalaika", {
        boardString("A4",
                    {127, 177, 229, 279, 328, 373, 414, 452, 489, 522, 554, 582, 611, 638, 659, 683, 706, 724, 743, 761},
                    {77, 77, 74, 74, 73, 71, 72, 68, 69, 67, 67, 65, 66, 65, 64, 65, 64, 64, 64, 63},
                    {{786, 63}}),
        boardString("E4",
                    {122, 177, 228, 279, 330, 375, 415, 452, 489, 523, 554, 583, 611, 636, 661, 686, 705, 726, 744, 761},
                    {100, 99, 101, 99, 97, 100, 99, 101, 98, 100, 96, 100, 98, 98, 98, 100, 99, 99, 99, 98},
                    {{786, 98}}),
        boardString("E4",
                    {127, 177, 228, 278, 329, 375, 415, 449, 491, 522, 555, 583, 611, 639, 661, 686, 705, 725, 743, 761},
                    {126, 126, 128, 126, 125, 126, 128, 124, 128, 130, 127, 129, 129, 132, 130, 133, 131, 133, 133, 133},
                    {{786, 132}}),
    }));
    // The short string's points line up with the long strings' frets from the fifth on: its first
    // x is 305, against 307 for fret 5 of the D4 string. At fret 22 both strings reach the same
    // note, 84 (C6).
    boards.append(layout("Banjo", {
        boardString("D4",
                    {82, 120, 170, 221, 264, 307, 348, 385, 421, 456, 488, 518, 546, 575, 599, 623, 646, 668, 688, 706, 724, 741, 757},
                    {70, 69, 71, 72, 70, 70, 69, 70, 69, 68, 68, 66, 68, 65, 66, 66, 66, 66, 63, 65, 64, 65, 65},
                    {{781, 64}}),
        boardString("B3",
                    {81, 120, 171, 220, 265, 308, 350, 387, 422, 455, 486, 517, 546, 573, 598, 622, 646, 667, 688, 706, 724, 730, 759},
                    {81, 82, 78, 80, 79, 80, 80, 80, 79, 77, 78, 78, 78, 78, 77, 79, 77, 77, 78, 77, 75, 77, 77},
                    {{779, 76}}),
        boardString("G3",
                    {80, 117, 171, 221, 256, 308, 348, 385, 422, 456, 488, 518, 545, 573, 599, 622, 646, 668, 687, 706, 724, 741, 758},
                    {88, 88, 91, 90, 89, 89, 91, 90, 88, 88, 89, 89, 88, 88, 89, 88, 88, 89, 87, 88, 88, 88, 89},
                    {{781, 90}}),
        boardString("D3",
                    {80, 118, 170, 219, 264, 309, 347, 387, 423, 456, 488, 519, 547, 574, 599, 623, 646, 667, 687, 706, 723, 741, 755},
                    {99, 100, 101, 101, 98, 99, 100, 100, 99, 101, 101, 99, 100, 100, 100, 100, 101, 100, 100, 101, 99, 101, 102},
                    {{780, 101}}),
        // The short fifth string, pegged at the fifth fret: open G4 there, a semitone higher per fret.
        boardString("G4",
                    {305, 349, 387, 422, 457, 488, 519, 547, 575, 598, 623, 646, 667, 689, 706, 724, 741, 758},
                    {111, 110, 112, 112, 111, 112, 112, 111, 113, 113, 112, 113, 113, 114, 114, 115, 114, 114},
                    {{780, 113}}, 5),
    }));
    // Where its highest note's box overlaps the boxes of sharps, the sharps answer.
    boards.append(layout("Mandolin", {
        boardString("E5",
                    {189, 230, 275, 316, 355, 390, 426, 459, 488, 518, 545, 572, 596, 619, 639, 661, 680, 699},
                    {63, 64, 65, 63, 65, 63, 64, 63, 62, 65, 62, 62, 63, 61, 64, 62, 63, 63},
                    {{721, 61}, {755, 63}, {787, 63}}),
        boardString("A4",
                    {190, 232, 275, 317, 354, 390, 427, 459, 490, 518, 545, 571, 596, 618, 641, 661, 679, 699},
                    {77, 81, 80, 79, 80, 80, 80, 80, 80, 80, 80, 82, 82, 83, 81, 83, 83, 82},
                    {{721, 83}, {753, 83}, {785, 83}}),
        boardString("D4",
                    {192, 232, 276, 316, 354, 391, 427, 458, 488, 517, 546, 573, 596, 620, 641, 660, 679, 699},
                    {93, 95, 93, 97, 97, 100, 100, 100, 100, 100, 101, 103, 103, 103, 104, 103, 104, 104},
                    {{723, 105}, {751, 105}, {785, 105}}),
        boardString("G3",
                    {190, 231, 274, 315, 354, 391, 426, 458, 488, 517, 545, 570, 595, 617, 639, 660, 680, 697},
                    {111, 112, 113, 117, 116, 118, 119, 120, 120, 119, 122, 124, 123, 125, 126, 127, 129, 130},
                    {{722, 129}, {749, 129}, {783, 129}}),
    }, false, true));
    return boards;
}
// clang-format on

struct NamedSpan
{
    // The sharp sign follows the octave, as in "A0#"; notePairOf splits this text into note and
    // accidental.
    const char* note;
    int left;
    int right;
};

// Turns the named spans into numbered ones, keeping their order and widening the bounds to double,
// since piano positions are looked up in fractions of a unit.
QVector<PianoKeySpan> keySpans(const QVector<NamedSpan>& spans)
{
    QVector<PianoKeySpan> keys;
    for (const NamedSpan& span : spans) {
        const NotePair pair = notePairOf(QLatin1String(span.note));
        keys.append({pianoKeyNumber(pair.note, pair.accidental), double(span.left), double(span.right)});
    }
    return keys;
}

// Returns the first key whose span holds x. Key numbers start at 1, which leaves 0 free to mean
// that no key is there.
int keyInBand(const QVector<PianoKeySpan>& band, double x)
{
    for (const PianoKeySpan& span : band) {
        // The right edge is excluded so that neighbours sharing an edge never both match: in the
        // lower band x 37 belongs to B0 (37 to 51), not to A0 (20 to 37).
        if (x >= span.left && x < span.right)
            return span.key;
    }
    return 0;
}

}  // namespace

bool referenceBoxHolds(const QPoint& point, const QPoint& press)
{
    // Counting the point itself, 16 + 1 + 15 makes 32 columns and 5 + 1 + 4 makes 10 rows. Points
    // on a string that are closer than 32 units overlap, as high frets do, and then the lookup
    // order decides.
    return press.x() >= point.x() - 16 && press.x() <= point.x() + 15 && press.y() >= point.y() - 5
           && press.y() <= point.y() + 4;
}

// Expects a position already scaled to the reference space, not widget pixels. The answer is a
// MIDI number and does not tell which string or fret was hit.
int FingerboardLayout::noteAtReference(const QPoint& reference) const
{
    // The first match wins even when another point is nearer. On the guitar (755, 74) lies in the
    // boxes of fret 21 at x 749 (C#6) and fret 22 at x 767 (D6); the natural is tried first, so
    // the result is 86.
    for (const BoardPoint& point : lookupOrder) {
        if (referenceBoxHolds(point.position, reference))
            return point.note;
    }
    return -1;
}

const QVector<FingerboardLayout>& fingerboardLayouts()
{
    // Built at the first call and once only; C++ makes this initialisation safe across threads.
    // The vector is const, so its elements stay in place and pointers to them remain valid.
    static const QVector<FingerboardLayout> boards = makeFingerboards();
    return boards;
}

// Compares names exactly, so "guitar" in lower case finds nothing. A caller that dereferences the
// result without a check must pass a name from the tables.
const FingerboardLayout* fingerboardLayout(const QString& name)
{
    // The loop variable has to stay a reference: the function returns its address, and a copy
    // would be gone after the return.
    for (const FingerboardLayout& board : fingerboardLayouts()) {
        if (board.name == name)
            return &board;
    }
    return nullptr;
}

// clang-format off
const QVector<PianoKeySpan>& pianoLowerBand()
{
    // Each span starts where the one before it ends, from x 20 to x 790. When moving an edge,
    // change both neighbours, or a gap or an overlap appears.
    static const QVector<PianoKeySpan> band = keySpans({
        {"A0", 20, 37}, {"B0", 37, 51}, {"C1", 51, 65}, {"D1", 65, 79}, {"E1", 79, 94}, {"F1", 94, 109},
        {"G1", 109, 123}, {"A1", 123, 138}, {"B1", 138, 153}, {"C2", 153, 167}, {"D2", 167, 182}, {"E2", 182, 197},
        {"F2", 197, 212}, {"G2", 212, 226}, {"A2", 226, 241}, {"B2", 241, 256}, {"C3", 256, 271}, {"D3", 271, 285},
        {"E3", 285, 299}, {"F3", 299, 315}, {"G3", 315, 330}, {"A3", 330, 344}, {"B3", 344, 358}, {"C4", 358, 373},
        {"D4", 373, 388}, {"E4", 388, 403}, {"F4", 403, 418}, {"G4", 418, 432}, {"A4", 432, 447}, {"B4", 447, 462},
        {"C5", 462, 477}, {"D5", 477, 491}, {"E5", 491, 505}, {"F5", 505, 520}, {"G5", 520, 535}, {"A5", 535, 550},
        {"B5", 550, 564}, {"C6", 564, 579}, {"D6", 579, 594}, {"E6", 594, 609}, {"F6", 609, 623}, {"G6", 623, 638},
        {"A6", 638, 653}, {"B6", 653, 667}, {"C7", 667, 682}, {"D7", 682, 697}, {"E7", 697, 711}, {"F7", 711, 726},
        {"G7", 726, 741}, {"A7", 741, 756}, {"B7", 756, 776}, {"C8", 776, 790},
    });
    return band;
}

const QVector<PianoKeySpan>& pianoUpperBand()
{
    // White keys keep only what the black keys leave: D1 spans 71 to 74 here but 65 to 79 in the
    // lower band. Some neighbours do not touch: A0# ends at 42 and B0 starts at 43, so x 42.5
    // gives no key.
    static const QVector<PianoKeySpan> band = keySpans({
        {"A0", 22, 32}, {"A0#", 32, 42}, {"B0", 43, 50}, {"C1", 51, 60}, {"C1#", 60, 71}, {"D1", 71, 74},
        {"D1#", 75, 85}, {"E1", 86, 93}, {"F1", 94, 104}, {"F1#", 105, 115}, {"G1", 115, 119}, {"G1#", 119, 129},
        {"A1", 130, 133}, {"A1#", 134, 144}, {"B1", 144, 152}, {"C2", 153, 162}, {"C2#", 162, 172}, {"D2", 173, 177},
        {"D2#", 178, 188}, {"E2", 188, 196}, {"F2", 197, 206}, {"F2#", 207, 217}, {"G2", 217, 221}, {"G2#", 222, 232},
        {"A2", 232, 236}, {"A2#", 237, 247}, {"B2", 247, 255}, {"C3", 256, 266}, {"C3#", 266, 276}, {"D3", 276, 280},
        {"D3#", 280, 290}, {"E3", 290, 298}, {"F3", 299, 310}, {"F3#", 311, 321}, {"G3", 321, 325}, {"G3#", 326, 336},
        {"A3", 336, 339}, {"A3#", 340, 350}, {"B3", 350, 357}, {"C4", 358, 368}, {"C4#", 369, 379}, {"D4", 379, 382},
        {"D4#", 382, 392}, {"E4", 393, 402}, {"F4", 403, 413}, {"F4#", 414, 424}, {"G4", 424, 428}, {"G4#", 428, 438},
        {"A4", 438, 442}, {"A4#", 443, 453}, {"B4", 453, 461}, {"C5", 461, 472}, {"C5#", 472, 482}, {"D5", 483, 487},
        {"D5#", 487, 497}, {"E5", 497, 504}, {"F5", 505, 515}, {"F5#", 516, 526}, {"G5", 526, 530}, {"G5#", 530, 540},
        {"A5", 540, 544}, {"A5#", 545, 555}, {"B5", 555, 563}, {"C6", 563, 573}, {"C6#", 574, 584}, {"D6", 585, 589},
        {"D6#", 589, 599}, {"E6", 599, 608}, {"F6", 609, 618}, {"F6#", 619, 629}, {"G6", 629, 634}, {"G6#", 634, 644},
        {"A6", 644, 647}, {"A6#", 648, 658}, {"B6", 658, 666}, {"C7", 667, 678}, {"C7#", 678, 688}, {"D7", 688, 692},
        {"D7#", 693, 703}, {"E7", 704, 710}, {"F7", 711, 721}, {"F7#", 722, 732}, {"G7", 732, 736}, {"G7#", 737, 747},
        {"A7", 747, 752}, {"A7#", 752, 762}, {"B7", 762, 770}, {"C8", 770, 784},
    });
    return band;
}

// clang-format on

int pianoKeyAtReference(double x, double y)
{
    // The band is chosen by y first, because the same x can mean different keys: x 35 is A0 (key
    // 1) at y 120 but A0# (key 2) at y 100.
    if (y >= PianoLowerBandTop && y < PianoLowerBandBottom)
        return keyInBand(pianoLowerBand(), x);
    // Ends where the lower band begins, so y 112 is looked up among the white keys alone and no
    // height belongs to both bands.
    if (y >= PianoUpperBandTop && y < PianoLowerBandTop)
        return keyInBand(pianoUpperBand(), x);
    return 0;
}

}  // namespace QMMusic
