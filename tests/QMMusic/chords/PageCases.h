#pragma once

#include "PageProbe.h"

#include <QStringList>
#include <QVector>

#include <vector>

// The eight chord pages as the tests know them, written here independently of the library:
// tunings, reach, sample words, and chords spelled out from the pages' own descriptions.
namespace PageTests {

struct BoundaryChord
{
    int index;
    const char* values;  // per string, x for not played; for the piano the pressed keys
    const char* notes;   // the sample of each string, "-" for none; for the piano the pressed keys
};

struct PageCase
{
    const char* name;         // instrument name: pictures, label
    const char* className;
    const char* shopClass;
    ProbeFactory create;
    const char* sampleWord;
    const char* openStrings;  // string order; for the piano its 24 keys are C3 .. B4
    int highestFret;          // highest value with a sample
    const char* photoOfChordZero;
    std::vector<BoundaryChord> boundaries;
};

const std::vector<PageCase>& pageCases();
const PageCase& pageCase(int row);

// Notes spelled as in the sample files ("Cd4").
QString noteText(int midi);
int noteMidi(const QString& text);

QVector<int> openNotes(const PageCase& page);
QString sampleFile(const PageCase& page, int midi);
// The sample file of each string for these values, "" for a silent one.
QStringList expectedFiles(const PageCase& page, const QVector<int>& values);
// "Resources/" in front of each non-empty file.
QStringList withFolder(const QStringList& files);
// The absolute paths the pool receives for the non-empty files, in order.
QStringList soundingPaths(const QStringList& files);
// A boundary row as values and sample files; piano rows name the pressed keys.
void boundaryChord(const PageCase& page, const BoundaryChord& chord, QVector<int>* values, QStringList* files);

// One data row per page, column "row".
void addPageRows();

// A page built, sized like the program's window and shown.
struct ShownPage
{
    explicit ShownPage(int row);
    std::unique_ptr<PageProbe> probe;
    QMMusic::ChordsMainPage* page;
};

}  // namespace PageTests
