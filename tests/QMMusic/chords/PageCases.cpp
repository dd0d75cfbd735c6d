/*
 * Holds the expected tunings, chords and sample names of the chord pages, and turns them into the
 * lists that tests compare with the real pages. Notes pass through MIDI numbers: a note text
 * becomes a number, a fret or key offset is added, and the sum is spelled again inside a sample
 * file name. An empty string stands for a silent string throughout, which keeps list positions
 * equal to string positions until the sounding paths are gathered.
 */
#include "PageCases.h"

#include <QMMusic/chords/BalalaikaChordsMainPage.h>
#include <QMMusic/chords/BanjoChordsMainPage.h>
#include <QMMusic/chords/BassChordsMainPage.h>
#include <QMMusic/chords/BassChordsMainPage2.h>
#include <QMMusic/chords/GuitarChordsMainPage.h>
#include <QMMusic/chords/MandolinChordsMainPage.h>
#include <QMMusic/chords/PianoChordsMainPage.h>
#include <QMMusic/chords/UkuleleChordsMainPage.h>

namespace PageTests {

namespace {

// The position is the semitone above C, used directly as the remainder of a MIDI number by 12, so
// the order must not change.
const char* const PitchNames[12] = {"C", "Cd", "D", "Dd", "E", "F", "Fd", "G", "Gd", "A", "Ad", "B"};

QStringList words(const char* text)
{
    // Skipping empty parts makes an empty text give an empty list instead of one empty word.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// "x 0 2" -> {-1, 0, 2}
QVector<int> valueList(const char* text)
{
    QVector<int> values;
    for (const QString& word : words(text))
        values.append(word == QLatin1String("x") ? -1 : word.toInt());
    return values;
}

}  // namespace

// Takes a MIDI number of 0 or more: 61 gives 61 % 12 = 1, "Cd", and 61 / 12 - 1 = 4, so "Cd4".
QString noteText(int midi)
{
    return QLatin1String(PitchNames[midi % 12]) + QString::number(midi / 12 - 1);
}

// Reverses noteText for octaves of one digit: "Cd4" gives (4 + 1) * 12 + 1 = 61. The length test
// keeps "C" from matching "Cd4", which also starts with C but is one character too long. Text that
// matches no name ends the program through qFatal.
int noteMidi(const QString& text)
{
    for (int pitch = 11; pitch >= 0; --pitch) {
        const QLatin1String name(PitchNames[pitch]);
        if (text.startsWith(name) && text.size() == name.size() + 1)
            return (text.right(1).toInt() + 1) * 12 + pitch;
    }
    qFatal("not a note: %s", qPrintable(text));
    return -1;
}

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. A boundary index is root * 11 + type, in the order of RootTexts and TypeTexts: 13 is
// root 1 and type 2, "A b" with "aug". Notes are written out by hand, not computed from the frets,
// so that an error in one shows against the other.
const std::vector<PageCase>& pageCases()
{
    static const std::vector<PageCase> cases = {
        {"guitar", "QMMusic::GuitarChordsMainPage", "QMMusic::GuitarShop",
         makeProbe<QMMusic::GuitarChordsMainPage, 6>, "guitar", "E2 A2 D3 G3 B3 E4", 8, "guitar_002220.jpg",
         {{0, "0 0 2 2 2 0", "E2 A2 E3 A3 Cd4 E4"},
          {13, "x x 2 1 1 0", "- - E3 Gd3 C4 E4"},
          {44, "3 3 2 0 1 0", "G2 C3 E3 G3 C4 E4"},
          {7, "0 0 2 1 2 0", "E2 A2 E3 Gd3 Cd4 E4"},
          {8, "0 0 2 0 1 0", "E2 A2 E3 G3 C4 E4"},
          {131, "2 4 4 4 2 2", "Fd2 Cd3 Fd3 B3 Cd4 Fd4"}}},
        {"piano", "QMMusic::PianoChordsMainPage", "QMMusic::PianoShop", makeProbe<QMMusic::PianoChordsMainPage, 0>,
         "piano", "", 0, "piano_X0XX0XXXX0XX.jpg",
         {{0, "A3 Cd4 E4", "A3 Cd4 E4"},
          {9, "A3 Cd4 E4 G4 B4", "A3 Cd4 E4 G4 B4"},
          {12, "Gd3 B3 Dd4", "Gd3 B3 Dd4"},
          {119, "G3 B3 D4 F4 A4", "G3 B3 D4 F4 A4"},
          {130, "Fd3 Ad3 Cd4 E4 Gd4", "Fd3 Ad3 Cd4 E4 Gd4"}}},
        {"ukulele", "QMMusic::UkuleleChordsMainPage", "QMMusic::UkuleleShop",
         makeProbe<QMMusic::UkuleleChordsMainPage, 4>, "ukulele", "G4 C4 E4 A4", 8, "ukulele_2100.jpg",
         {{0, "2 1 0 0", "A4 Cd4 E4 A4"},
          {13, "1 0 0 3", "Gd4 C4 E4 C5"},
          {44, "0 0 0 3", "G4 C4 E4 C5"},
          {87, "2 4 5 2", "A4 E4 A4 B4"},
          {98, "1 3 4 1", "Gd4 Dd4 Gd4 Ad4"}}},
        {"mandolin", "QMMusic::MandolinChordsMainPage", "QMMusic::MandolinShop",
         makeProbe<QMMusic::MandolinChordsMainPage, 4>, "mandolin", "G3 D4 A4 E5", 8, "mandolin_2240.jpg",
         {{0, "2 2 4 0", "A3 E4 Cd5 E5"},
          {22, "x 1 2 2", "- Dd4 B4 Fd5"},
          {73, "5 3 4 4", "C4 F4 Cd5 Gd5"},
          {125, "6 4 6 6", "Cd4 Fd4 Dd5 Ad5"}}},
        {"banjo", "QMMusic::BanjoChordsMainPage", "QMMusic::BanjoShop", makeProbe<QMMusic::BanjoChordsMainPage, 5>,
         "banjo", "G4 D3 G3 B3 D4", 11, "banjo_X2222.jpg",
         {{0, "x 2 2 2 2", "- E3 A3 Cd4 E4"},
          {110, "0 0 0 0 0", "G4 D3 G3 B3 D4"},
          {73, "x x 1 1 3", "- - Gd3 C4 F4"},
          {48, "0 2 2 1 2", "G4 E3 A3 C4 E4"}}},
        {"bass", "QMMusic::BassChordsMainPage", "QMMusic::BassShop", makeProbe<QMMusic::BassChordsMainPage, 4>,
         "bass", "E1 A1 D2 G2", 8, "bass_0422.jpg",
         {{0, "0 4 2 2", "E1 Cd2 E2 A2"},
          {22, "2 2 1 x", "Fd1 B1 Dd2 -"},
          {73, "4 4 3 5", "Gd1 Cd2 F2 C3"}}},
        {"bass2", "QMMusic::BassChordsMainPage2", "QMMusic::BassShop", makeProbe<QMMusic::BassChordsMainPage2, 4>,
         "bass", "E1 A1 D2 G2", 13, "bass2_9776.jpg",
         {{0, "9 7 7 6", "Cd2 E2 A2 Cd3"},
          {19, "x 11 9 11", "- Gd2 B2 Fd3"},
          {110, "7 10 9 7", "B1 G2 B2 D3"},
          {39, "6 8 6 7", "Ad1 F2 Gd2 D3"}}},
        {"balalaika", "QMMusic::BalalaikaChordsMainPage", "QMMusic::BalalaikaShop",
         makeProbe<QMMusic::BalalaikaChordsMainPage, 3>, "balalaika", "E4 E4 A4", 9, "balalaika_504.jpg",
         {{0, "5 0 4", "A4 E4 Cd5"},
          {131, "2 2 2", "Fd4 Fd4 B4"},
          {27, "4 7 5", "Gd4 B4 D5"},
          {109, "1 1 1", "F4 F4 Ad4"}}},
    };
    return cases;
}

// A row outside the table makes at() throw std::out_of_range.
const PageCase& pageCase(int row)
{
    return pageCases().at(row);
}

QVector<int> openNotes(const PageCase& page)
{
    QVector<int> notes;
    // Wrapping the name in QByteArray compares the characters; two plain pointers would compare
    // addresses.
    if (QByteArray(page.name) == "piano") {
        // Key 0 is C3, MIDI 48, and key 23 is B4, MIDI 71.
        for (int key = 0; key < 24; ++key)
            notes.append(noteMidi(QStringLiteral("C3")) + key);
        return notes;
    }
    for (const QString& word : words(page.openStrings))
        notes.append(noteMidi(word));
    return notes;
}

QString sampleFile(const PageCase& page, int midi)
{
    return QLatin1String(page.sampleWord) + QLatin1String("_440_") + noteText(midi) + QLatin1String(".mp3");
}

QStringList expectedFiles(const PageCase& page, const QVector<int>& values)
{
    const QVector<int> open = openNotes(page);
    QStringList files;
    for (int string = 0; string < values.size(); ++string) {
        const int value = values.at(string);
        // A value of -1 or one above highestFret has no sample and leaves an empty entry. On the
        // ukulele, 2 on the G4 string is 67 + 2 = 69, "A4". Piano keys use 0 for pressed, which
        // fits its highestFret of 0 and adds nothing to the key's own note.
        files << (value >= 0 && value <= page.highestFret ? sampleFile(page, open.at(string) + value) : QString());
    }
    return files;
}

QStringList withFolder(const QStringList& files)
{
    QStringList paths;
    for (const QString& file : files)
        paths << (file.isEmpty() ? QString() : QStringLiteral("Resources/") + file);
    return paths;
}

// Takes bare file names, not the result of withFolder, because absoluteSamplePath adds the folder
// itself. Silent strings are dropped, so positions here no longer match strings.
QStringList soundingPaths(const QStringList& files)
{
    QStringList paths;
    for (const QString& file : files) {
        if (!file.isEmpty())
            paths << absoluteSamplePath(file);
    }
    return paths;
}

// Replaces whatever both output lists held. For the piano only the notes text is read: A3 is 57 -
// 48 = key 9, which gets value 0 and its sample, while unpressed keys keep -1 and an empty name.
void boundaryChord(const PageCase& page, const BoundaryChord& chord, QVector<int>* values, QStringList* files)
{
    if (QByteArray(page.name) == "piano") {
        *values = QVector<int>(24, -1);
        *files = QStringList();
        for (int key = 0; key < 24; ++key)
            files->append(QString());
        for (const QString& note : words(chord.notes)) {
            const int key = noteMidi(note) - noteMidi(QStringLiteral("C3"));
            (*values)[key] = 0;
            (*files)[key] = sampleFile(page, noteMidi(note));
        }
        return;
    }
    *values = valueList(chord.values);
    files->clear();
    for (const QString& note : words(chord.notes))
        files->append(note == QLatin1String("-") ? QString() : sampleFile(page, noteMidi(note)));
}

// Must be called from a test's _data function; the test then fetches "row" and passes it to
// pageCase.
void addPageRows()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(pageCases().size()); ++row)
        QTest::newRow(pageCase(row).name) << row;
}

// The probe is declared before the page pointer and so is initialised first. It owns the page, and
// the pointer is only a view into it.
ShownPage::ShownPage(int row)
    : probe(pageCase(row).create())
    , page(probe->page())
{
    page->resize(620, 620);
    page->show();
}

}  // namespace PageTests
