#include "MendedChordCells.h"

namespace TestSupport {

namespace {

constexpr MendedBy ByHand = MendedBy::Hand;
constexpr MendedBy FoundBySearch = MendedBy::Search;

const QVector<MendedChordCell> Cells = {
    {"ukulele", 87, "1 4 5 2", "2 4 5 2", ByHand},       // E sus4 held G sharp
    {"ukulele", 98, "0 3 4 1", "1 3 4 1", ByHand},       // E b sus4 held G
    {"mandolin", 73, "4 3 3 4", "5 3 4 4", ByHand},      // D b maj7 with B
    {"bass", 73, "4 3 3 4", "4 4 3 5", ByHand},          // the same shape, the same B
    {"banjo", 26, "x 3 1 0 1", "x 4 1 0 1", ByHand},     // B 6 with F for F sharp
    {"banjo", 48, "0 0 2 5 5", "0 2 2 1 2", ByHand},     // C 6 with D and no C
    {"banjo", 76, "x 4 4 5 4", "x 4 1 2 4", ByHand},     // D b sus4 with B and E
    {"banjo", 96, "x 3 3 2 5", "x 4 3 2 1", ByHand},     // E b m7 with F and G, no G flat
    {"bass2", 39, "9 9 8 9", "6 8 6 7", ByHand},         // B b 7 sounded G b 7
    {"balalaika", 27, "2 5 2", "4 7 5", ByHand},         // B m6 with A, no D, no G sharp
    {"balalaika", 28, "2 4 2", "5 7 6", ByHand},         // B 7 with G sharp, no A, no D sharp
    {"balalaika", 74, "0 0 1", "0 7 4", ByHand},         // D b m7 with B b, no B
    {"banjo", 41, "x 3 3 2 3", "x 8 6 6 6", FoundBySearch},  // B b m7 without its seventh
    {"banjo", 70, "x 1 3 2 3", "x x 6 6 8", FoundBySearch},  // D b 6 with D sharp
    {"banjo", 94, "x 3 3 2 5", "0 1 3 2 x", FoundBySearch},  // E b 7 with F
    {"balalaika", 109, "1 3 3", "1 1 1", FoundBySearch},  // F sus4 with G, no B b
    {"guitar", 42, "1 1 3 1 1 1", "x 1 0 1 1 1", FoundBySearch},  // B b 9
    {"guitar", 97, "1 1 1 3 2 1", "x x 1 0 2 1", FoundBySearch},  // E b 9
    {"mandolin", 9, "2 2 2 3", "4 2 4 3", FoundBySearch},  // A 9
    {"mandolin", 20, "1 1 1 2", "3 1 3 2", FoundBySearch},  // A b 9
    {"mandolin", 31, "4 4 4 5", "6 4 6 5", FoundBySearch},  // B 9
    {"mandolin", 42, "3 3 3 4", "3 0 3 4", FoundBySearch},  // B b 9
    {"mandolin", 97, "0 1 1 1", "0 1 4 1", FoundBySearch},  // E b 9
    {"mandolin", 119, "0 0 0 1", "0 3 2 5", FoundBySearch},  // G 9
    {"bass", 9, "3 2 2 2", "5 4 5 4", FoundBySearch},  // A 9
    {"bass", 20, "2 1 1 1", "4 3 4 3", FoundBySearch},  // A b 9
    {"bass", 31, "5 4 4 4", "7 6 7 6", FoundBySearch},  // B 9
    {"bass", 42, "4 3 3 3", "6 5 6 5", FoundBySearch},  // B b 9
    {"bass", 97, "1 1 1 0", "1 4 1 0", FoundBySearch},  // E b 9
    {"bass", 119, "1 0 0 0", "3 0 3 4", FoundBySearch},  // G 9
    {"bass2", 9, "5 7 5 6", "7 0 5 6", FoundBySearch},  // A 9
    {"bass2", 19, "x 9 6 8", "x 11 9 11", FoundBySearch},  // A b m7
    {"bass2", 20, "x 11 10 11", "x 13 10 11", FoundBySearch},  // A b 9
    {"bass2", 31, "7 9 7 8", "7 6 7 6", FoundBySearch},  // B 9
    {"bass2", 42, "6 8 6 7", "6 5 6 5", FoundBySearch},  // B b 9
    {"bass2", 53, "8 10 8 9", "8 7 8 7", FoundBySearch},  // C 9
    {"bass2", 64, "10 12 10 11", "10 9 10 9", FoundBySearch},  // D 9
    {"bass2", 75, "9 11 9 10", "9 8 9 8", FoundBySearch},  // D b 9
    {"bass2", 86, "x 9 9 7", "0 9 6 7", FoundBySearch},  // E 9
    {"bass2", 97, "x 8 8 8", "11 8 11 0", FoundBySearch},  // E b 9
    {"bass2", 108, "x 8 7 8", "13 12 13 12", FoundBySearch},  // F 9
    {"bass2", 119, "x 10 9 10", "x 12 9 10", FoundBySearch},  // G 9
    {"bass2", 130, "x 9 8 9", "x 11 8 9", FoundBySearch},  // G b 9
    {"balalaika", 3, "2 5 3", "8 5 6", FoundBySearch},  // A dim
    {"balalaika", 8, "0 0 3", "0 3 3", FoundBySearch},  // A m7
    {"balalaika", 9, "0 0 2", "3 7 4", FoundBySearch},  // A 9, over five frets
    {"balalaika", 10, "0 5 0", "5 5 5", FoundBySearch},  // A sus4
    {"balalaika", 14, "1 4 2", "7 4 5", FoundBySearch},  // A b dim
    {"balalaika", 18, "3 4 6", "3 4 3", FoundBySearch},  // A b maj7
    {"balalaika", 20, "2 2 3", "6 8 9", FoundBySearch},  // A b 9
    {"balalaika", 21, "4 4 6", "4 4 4", FoundBySearch},  // A b sus4
    {"balalaika", 22, "2 2 2", "7 7 6", FoundBySearch},  // B
    {"balalaika", 24, "3 3 2", "3 3 6", FoundBySearch},  // B aug
    {"balalaika", 25, "1 4 2", "1 4 5", FoundBySearch},  // B dim, over five frets
    {"balalaika", 26, "2 4 2", "4 4 6", FoundBySearch},  // B 6
    {"balalaika", 29, "2 2 1", "6 6 6", FoundBySearch},  // B maj7
    {"balalaika", 30, "2 2 5", "2 5 5", FoundBySearch},  // B m7
    {"balalaika", 31, "2 2 4", "5 9 6", FoundBySearch},  // B 9, over five frets
    {"balalaika", 33, "1 1 1", "6 6 5", FoundBySearch},  // B b
    {"balalaika", 36, "0 3 1", "6 9 7", FoundBySearch},  // B b dim
    {"balalaika", 37, "1 3 1", "3 3 5", FoundBySearch},  // B b 6
    {"balalaika", 39, "1 4 1", "4 4 5", FoundBySearch},  // B b 7
    {"balalaika", 40, "1 1 0", "5 5 5", FoundBySearch},  // B b maj7
    {"balalaika", 41, "1 1 4", "1 4 4", FoundBySearch},  // B b m7
    {"balalaika", 42, "1 1 3", "4 8 5", FoundBySearch},  // B b 9, over five frets
    {"balalaika", 43, "1 1 1", "6 6 6", FoundBySearch},  // B b sus4
    {"balalaika", 47, "2 5 3", "2 5 6", FoundBySearch},  // C dim, over five frets
    {"balalaika", 48, "0 0 3", "0 0 0", FoundBySearch},  // C 6
    {"balalaika", 49, "3 5 3", "3 5 6", FoundBySearch},  // C m6
    {"balalaika", 52, "3 3 6", "3 6 6", FoundBySearch},  // C m7
    {"balalaika", 53, "0 0 1", "0 6 5", FoundBySearch},  // C 9
    {"balalaika", 55, "5 5 5", "2 5 5", FoundBySearch},  // D
    {"balalaika", 57, "2 2 5", "2 2 1", FoundBySearch},  // D aug
    {"balalaika", 68, "1 1 4", "1 1 0", FoundBySearch},  // D b aug
    {"balalaika", 81, "0 0 2", "0 4 4", FoundBySearch},  // E 6
    {"balalaika", 83, "0 0 2", "0 4 5", FoundBySearch},  // E 7
    {"balalaika", 84, "4 0 2", "4 0 6", FoundBySearch},  // E maj7
    {"balalaika", 85, "0 0 2", "0 3 5", FoundBySearch},  // E m7
    {"balalaika", 86, "0 2 2", "4 2 5", FoundBySearch},  // E 9
    {"balalaika", 97, "1 3 1", "1 3 4", FoundBySearch},  // E b 9
    {"balalaika", 101, "1 1 4", "5 5 4", FoundBySearch},  // F aug
    {"balalaika", 103, "1 1 3", "5 5 5", FoundBySearch},  // F 6
    {"balalaika", 105, "1 1 3", "5 5 6", FoundBySearch},  // F 7
    {"balalaika", 106, "0 1 3", "0 1 0", FoundBySearch},  // F maj7
    {"balalaika", 107, "1 1 3", "4 4 6", FoundBySearch},  // F m7
    {"balalaika", 108, "1 3 3", "5 3 6", FoundBySearch},  // F 9
    {"balalaika", 110, "3 3 5", "3 3 2", FoundBySearch},  // G
    {"balalaika", 112, "3 3 2", "7 7 6", FoundBySearch},  // G aug
    {"balalaika", 113, "0 3 1", "6 3 4", FoundBySearch},  // G dim
    {"balalaika", 119, "3 1 2", "5 7 8", FoundBySearch},  // G 9
    {"balalaika", 120, "3 3 5", "3 3 3", FoundBySearch},  // G sus4
    {"balalaika", 123, "2 2 5", "6 6 5", FoundBySearch},  // G b aug
    {"balalaika", 125, "2 2 4", "6 6 6", FoundBySearch},  // G b 6
    {"balalaika", 128, "1 2 4", "1 2 1", FoundBySearch},  // G b maj7
    {"balalaika", 129, "0 2 4", "0 5 4", FoundBySearch},  // G b m7
    {"balalaika", 131, "2 2 4", "2 2 2", FoundBySearch},  // G b sus4
};

}  // namespace

const QVector<MendedChordCell>& mendedChordCells()
{
    return Cells;
}

}  // namespace TestSupport
