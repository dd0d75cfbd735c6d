/*
 * Checks that each chord page opens on its first chord, plays the right samples, keeps the chord
 * values it is given and creates its shop. The thread through the tests is a row number: a _data
 * slot emits it, and the test slot fetches it and looks up the expectations with pageCase(row).
 * Tests of the visible page go through ShownPage, and tests of the chord tables build a PageProbe
 * from the case's create(). The last two tests leave the table aside and build particular pages
 * with makeProbe.
 */
#include "PageCases.h"

#include <PoolPathRecorder.h>
#include <TestMain.h>

#include <QMMusic/chords/BalalaikaChordsMainPage.h>
#include <QMMusic/chords/BanjoChordsMainPage.h>
#include <QMMusic/chords/BassChordsMainPage.h>
#include <QMMusic/chords/BassChordsMainPage2.h>
#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/GuitarChordsMainPage.h>
#include <QMMusic/chords/MandolinChordsMainPage.h>
#include <QMMusic/shops/MusicShopBase.h>
#include <QMMusic/chords/PianoChordsMainPage.h>
#include <QMMusic/chords/UkuleleChordsMainPage.h>

using namespace PageTests;

// Qt Test pairs a slot with the _data slot of the same name and runs it once per row added there,
// so the two must be renamed together.
class TestChordPages : public QObject
{
    Q_OBJECT

private slots:
    void opensOnAMajor_data() { addPageRows(); }

    // The page's name, instrument label and first chord, shown and played as it is built.
    void opensOnAMajor()
    {
        QFETCH(int, row);
        const PageCase& data = pageCase(row);
        ShownPage shown(row);
        QMMusic::ChordsMainPage* page = shown.page;

        QCOMPARE(page->metaObject()->className(), data.className);
        QCOMPARE(page->objectName(), QStringLiteral("MainPage"));
        QCOMPARE(chordViewOf(page)->instrumentLabel()->objectName(),
                 QStringLiteral("InstrumentLabel_") + QLatin1String(data.name));
        QCOMPARE(chordViewOf(page)->photoView()->instrument(), QLatin1String(data.name));

        QVector<int> values;
        QStringList files;
        // The first boundary has to be chord 0, because its values are compared with what the
        // views show for index 0 under the name "A".
        boundaryChord(data, data.boundaries.front(), &values, &files);
        QVERIFY(viewsShow(page, 0, QStringLiteral("A"), values));
        const QString photo = chordViewOf(page)->photoView()->picturePath();
        QVERIFY2(photo.endsWith(QLatin1Char('/') + QLatin1String(data.photoOfChordZero)), qPrintable(photo));

        // The recorder must exist before the click whose paths it is to report.
        TestSupport::PoolPathRecorder recorder;
        clickPlay(page);
        QCOMPARE(recorder.paths(), soundingPaths(files));
    }

    void boundaryChords_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("chord");
        for (int row = 0; row < int(pageCases().size()); ++row) {
            for (int chord = 0; chord < int(pageCase(row).boundaries.size()); ++chord) {
                // The tag prints the chord's index in the page's tables, while the column holds
                // its position in boundaries. The two numbers need not agree.
                const QByteArray tag = QByteArray(pageCase(row).name) + " chord "
                                       + QByteArray::number(pageCase(row).boundaries[chord].index);
                QTest::newRow(tag.constData()) << row << chord;
            }
        }
    }

    // Exact sample paths and values of chords the page's tables must hold, corrected chords included.
    void boundaryChords()
    {
        QFETCH(int, row);
        QFETCH(int, chord);
        const PageCase& data = pageCase(row);
        const BoundaryChord& boundary = data.boundaries[chord];
        const std::unique_ptr<PageProbe> probe = data.create();
        QVector<int> values;
        QStringList files;
        boundaryChord(data, boundary, &values, &files);
        QCOMPARE(probe->values(boundary.index), values);
        QCOMPARE(probe->samples(boundary.index), withFolder(files));
    }

    void fretReach_data() { addPageRows(); }

    // On every string the highest value with a sample, and the first one without.
    void fretReach()
    {
        QFETCH(int, row);
        const PageCase& data = pageCase(row);
        const std::unique_ptr<PageProbe> probe = data.create();
        const QVector<int> open = openNotes(data);
        for (int string = 0; string < open.size(); ++string) {
            for (int value : {data.highestFret, data.highestFret + 1, -2, -1}) {
                // All other strings stay at -1, so only the string under test can sound. Chord 5
                // is overwritten on each pass, which also requires addChord to replace what was
                // there.
                QVector<int> values(open.size(), -1);
                values[string] = value;
                probe->addChord(5, values);
                const QStringList expected = withFolder(expectedFiles(data, values));
                // This pins down the helper itself: at the highest fret it has to name a real
                // file, so a helper that answered with empty names throughout could not pass.
                if (value == data.highestFret)
                    QCOMPARE(expected.at(string),
                             QStringLiteral("Resources/") + sampleFile(data, open.at(string) + value));
                QCOMPARE(probe->samples(5), expected);
                QCOMPARE(probe->values(5), values);
            }
        }
    }

    void reachAtTheTopString_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("string");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("file");
        // The row numbers are positions in the table of page cases, so reordering that table means
        // renumbering here. An empty file name stands for a string that has no sample.
        const auto add = [](const char* tag, int row, int string, int value, const char* file) {
            QTest::newRow(tag) << row << string << value << QString::fromLatin1(file);
        };
        // Frets count semitones from the open string: E4 plus 8 is C5, the last one with a sample.
        add("guitar E4 string, fret 8", 0, 5, 8, "guitar_440_C5.mp3");
        add("guitar E4 string, fret 9", 0, 5, 9, "");
        add("piano B4 key, flag 1", 1, 23, 1, "");
        add("piano B4 key, pressed", 1, 23, 0, "piano_440_B4.mp3");
        add("ukulele A4 string, fret 8", 2, 3, 8, "ukulele_440_F5.mp3");
        add("mandolin E5 string, fret 8", 3, 3, 8, "mandolin_440_C6.mp3");
        add("banjo short string, fret 11", 4, 0, 11, "banjo_440_Fd5.mp3");
        add("banjo short string, fret 12", 4, 0, 12, "");
        add("banjo D4 string, fret 11", 4, 4, 11, "banjo_440_Cd5.mp3");
        // A "d" after the letter marks a sharp in the file names: G2 plus 8 semitones is D sharp
        // 3, written Dd3.
        add("bass G2 string, fret 8", 5, 3, 8, "bass_440_Dd3.mp3");
        add("bass G2 string, fret 9", 5, 3, 9, "");
        add("second bass G2 string, fret 13", 6, 3, 13, "bass_440_Gd3.mp3");
        add("second bass G2 string, fret 14", 6, 3, 14, "");
        add("balalaika E4 string, fret 9", 7, 0, 9, "balalaika_440_Cd5.mp3");
        add("balalaika A4 string, fret 9", 7, 2, 9, "balalaika_440_Fd5.mp3");
        add("balalaika A4 string, fret 10", 7, 2, 10, "");
    }

    // The Parts' own examples of the reach, spelled out; the value is kept unchanged.
    void reachAtTheTopString()
    {
        QFETCH(int, row);
        QFETCH(int, string);
        QFETCH(int, value);
        QFETCH(QString, file);
        const std::unique_ptr<PageProbe> probe = pageCase(row).create();
        QVector<int> values(openNotes(pageCase(row)).size(), -1);
        values[string] = value;
        probe->addChord(0, values);
        // Silent strings keep an empty entry, so positions match the strings. Guitar fret 8 on
        // string 5 expects five empty names and then the C5 file.
        QStringList expected;
        for (int k = 0; k < values.size(); ++k)
            expected << QString();
        if (!file.isEmpty())
            expected[string] = QStringLiteral("Resources/") + file;
        QCOMPARE(probe->samples(0), expected);
        QCOMPARE(probe->values(0), values);
    }

    void pageCreatesItsShop_data() { addPageRows(); }

    void pageCreatesItsShop()
    {
        QFETCH(int, row);
        const std::unique_ptr<PageProbe> probe = pageCase(row).create();
        // The shop is not built with the page; it appears when initShop() is called.
        QVERIFY(!probe->page()->findChild<QMMusic::MusicShopBase*>());
        probe->page()->initShop();
        const auto shops = probe->page()->findChildren<QMMusic::MusicShopBase*>();
        QCOMPARE(shops.size(), 1);
        QCOMPARE(shops.first()->metaObject()->className(), pageCase(row).shopClass);
    }

    // The open-position bass plays the mandolin's shapes string for string in reverse (E A D G
    // against G D A E), corrected chords included, except the ninths on A, A b, B, B b and G:
    // those were voiced for each instrument on its own, the bass's with the root lowest.
    void openBassMirrorsTheMandolin()
    {
        // The chords of one root follow each other in blocks of eleven with the ninth at offset 9:
        // 9, 20, 31, 42, and 10 * 11 + 9 = 119.
        const QVector<int> ownNinths{9, 20, 31, 42, 119};
        const auto bass = makeProbe<QMMusic::BassChordsMainPage, 4>();
        const auto mandolin = makeProbe<QMMusic::MandolinChordsMainPage, 4>();
        for (int index = 0; index < QMMusic::ChordCount; ++index) {
            QVector<int> reversed = mandolin->values(index);
            std::reverse(reversed.begin(), reversed.end());
            // The != works as an exclusive or: a listed ninth must differ from the mirrored shape
            // and an unlisted chord must match it. A listed chord that comes to match therefore
            // fails too.
            QVERIFY2((bass->values(index) == reversed) != ownNinths.contains(index), qPrintable(chordNameOf(index)));
        }
    }

    void pianoAsksForItsKeyboardPictures()
    {
        const auto piano = makeProbe<QMMusic::PianoChordsMainPage, 0>();
        clickChord(piano->page(), 130);
        QMMusic::ChordView* view = chordViewOf(piano->page());
        // Counting from C as 0, the zeros stand at 1, 4, 6, 8 and 10: C sharp, E, F sharp, G sharp
        // and A sharp.
        QVERIFY(view->standardView()->picturePath().endsWith(QStringLiteral("/a_X0XX0X0X0X0X.png")));
        QVERIFY(view->photoView()->picturePath().endsWith(QStringLiteral("/piano_X0XX0X0X0X0X.jpg")));
        for (int index = 0; index < QMMusic::ChordCount; ++index)
            QCOMPARE(piano->values(index).size(), 24);
    }
};

STRUMBRELLA_TEST_MAIN(TestChordPages)
#include "tst_ChordPages.moc"
