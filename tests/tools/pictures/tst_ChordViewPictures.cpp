// The program's chord views with the compiled-in pictures: for every page's instrument the
// photograph view draws a picture over its background, the piano's standard and tab views draw
// their keyboards with the chord name legible on the clear band above the keys, and the tab view
// names the pressed keys as the chord shown spells them.
#include <DrawnTexts.h>
#include <TestMain.h>

#include <QMMusic/chords/ChordPhotoView.h>
#include <QMMusic/chords/ChordStandardView.h>
#include <QMMusic/chords/ChordTabView.h>
#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/ChordView.h>
#include <QMMusic/chords/ChordsButtonsPanel.h>

#include <QMap>

#include <algorithm>
#include <memory>

namespace {

const QStringList RootSpellings = {"A",   "B",   "C",   "D",   "E",   "F",   "G",   "A b", "B b", "C b", "D b",
                                   "E b", "F b", "G b", "A #", "B #", "C #", "D #", "E #", "F #", "G #"};
const QStringList TypeTexts = {"", "m", "aug", "dim", "6", "m6", "7", "maj7", "m7", "9", "sus4"};

// The degrees of each type, as a chord chart writes them.
QVector<int> degreesOf(const QString& type)
{
    if (type == QLatin1String("sus4"))
        return {1, 4, 5};
    if (type == QLatin1String("6") || type == QLatin1String("m6"))
        return {1, 3, 5, 6};
    if (type == QLatin1String("9"))
        return {1, 3, 5, 7, 9};
    if (type.endsWith(QLatin1Char('7')) || type == QLatin1String("dim"))
        return {1, 3, 5, 7};
    return {1, 3, 5};
}

const QString Letters = QStringLiteral("CDEFGAB");
const int LetterPitch[7] = {0, 2, 4, 5, 7, 9, 11};

// The pitch class (0 = C) of a note name such as "F#" or "Bbb"; -1 for any other text.
int pitchClassOf(const QString& name)
{
    const int letter = name.isEmpty() ? -1 : Letters.indexOf(name.at(0));
    if (letter < 0)
        return -1;
    int pitch = LetterPitch[letter];
    for (const QChar sign : name.mid(1))
        pitch += sign == QLatin1Char('#') ? 1 : -1;
    return ((pitch % 12) + 12) % 12;
}

// The key names the view wrote under the keyboard, left to right.
QStringList keyNamesShown(QWidget* view)
{
    QVector<TestSupport::DrawnText> texts = TestSupport::drawnTexts(view);
    const auto aboveTheKeys = [view](const TestSupport::DrawnText& text) {
        return text.box.top() < view->height() / 2;
    };
    texts.erase(std::remove_if(texts.begin(), texts.end(), aboveTheKeys), texts.end());
    std::sort(texts.begin(), texts.end(), [](const TestSupport::DrawnText& a, const TestSupport::DrawnText& b) {
        return a.box.center().x() < b.box.center().x();
    });
    QStringList names;
    for (const TestSupport::DrawnText& text : texts)
        names.append(text.text);
    return names;
}

QVector<int> pressedPitchClasses(const QVector<int>& flags)
{
    QVector<int> pitchClasses;
    for (int key = 0; key < flags.size(); ++key) {
        if (flags.at(key) == 0)
            pitchClasses.append(key % 12);
    }
    return pitchClasses;
}

QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Share of the pixels that differ from the given colour.
double coveredBy(const QImage& image, const QColor& background)
{
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            differing += QColor::fromRgb(line[x]) == background ? 0 : 1;
    }
    return double(differing) / (image.width() * image.height());
}

}  // namespace

class TestChordViewPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QMWidgets::App::instance()->setLibraryResourcesPath(QStringLiteral("libs/cpp/QMMusic/")); }
    void photoViewShowsEveryPagesPicture_data();
    void photoViewShowsEveryPagesPicture();
    void pianoViewsWriteTheNameAboveTheKeys();
    void pianoKeysReadAsTheChordSpellsThem_data();
    void pianoKeysReadAsTheChordSpellsThem();
    void enharmonicChordsNameTheirKeysApart_data();
    void enharmonicChordsNameTheirKeysApart();

private:
    // One chord view on the piano, shown, for the spelling tests.
    QMMusic::ChordView* pianoView();
    std::unique_ptr<QMMusic::ChordView> m_pianoView;
};

void TestChordViewPictures::photoViewShowsEveryPagesPicture_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("chord");
    for (const QMMusic::ChordInstrument& instrument : QMMusic::chordInstruments()) {
        if (!instrument.hasPictures)
            continue;
        for (int chord : {0, 76, QMMusic::ChordCount - 1})
            QTest::addRow("%s %d", qPrintable(instrument.name), chord) << instrument.name << chord;
    }
}

void TestChordViewPictures::photoViewShowsEveryPagesPicture()
{
    QFETCH(QString, instrument);
    QFETCH(int, chord);
    QMMusic::ChordView view;
    view.resize(620, 300);
    view.setInstrument(instrument);
    view.setChord(chord, QMMusic::chordInstrument(instrument)->chords.at(chord), QStringLiteral("X"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage photo = grabbed(*view.photoView());
    // The picture fills the narrower side of the view; only the margins keep the background.
    QVERIFY2(coveredBy(photo, QColor(71, 71, 71)) > 0.6, qPrintable(instrument));
}

void TestChordViewPictures::pianoViewsWriteTheNameAboveTheKeys()
{
    const QVector<int> cMajor = QMMusic::chordInstrument(QStringLiteral("piano"))->chords.at(4 * QMMusic::ChordTypeCount);
    QMMusic::ChordView view;
    view.resize(620, 300);
    view.setInstrument(QStringLiteral("piano"));
    view.setChord(4 * QMMusic::ChordTypeCount, cMajor, QStringLiteral("C"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (QWidget* keyboardView : {static_cast<QWidget*>(view.standardView()), static_cast<QWidget*>(view.tabView())}) {
        const QImage image = grabbed(*keyboardView);
        const int nameHeight = image.height() / 7 + 7;
        // The short name sits in the middle of the top line; nothing else there is dark, so the
        // keys start below it.
        int darkInName = 0;
        int darkBesideName = 0;
        for (int y = 0; y < nameHeight; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool dark = qGray(image.pixel(x, y)) < 100;
                const bool middle = x > image.width() / 3 && x < image.width() * 2 / 3;
                (middle ? darkInName : darkBesideName) += dark ? 1 : 0;
            }
        }
        QVERIFY(darkInName > 0);
        QVERIFY2(darkBesideName == 0, qPrintable(keyboardView->metaObject()->className()));
        // Below the band the keyboard fills the width.
        QVERIFY(coveredBy(image.copy(0, image.height() / 2, image.width(), image.height() / 2), Qt::white) > 0.1);
    }
}

QMMusic::ChordView* TestChordViewPictures::pianoView()
{
    if (!m_pianoView) {
        m_pianoView = std::make_unique<QMMusic::ChordView>();
        m_pianoView->resize(620, 300);
        m_pianoView->setInstrument(QStringLiteral("piano"));
        m_pianoView->show();
        if (!QTest::qWaitForWindowExposed(m_pianoView.get()))
            return nullptr;
    }
    return m_pianoView.get();
}

void TestChordViewPictures::pianoKeysReadAsTheChordSpellsThem_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("type");
    for (const QString& root : RootSpellings) {
        for (const QString& type : TypeTexts)
            QTest::addRow("%s%s", qPrintable(root), qPrintable(type)) << root << type;
    }
}

// Every chord the chooser can name, on the keyboard its table presses: one name per pressed key,
// left to right, each standing for its key's pitch; the root as the name writes it; the other
// tones on the letters of the chord's degrees counted from the root's letter, rising with their
// pitch above the root (so a diminished seventh reads B double flat over C, not G double sharp).
void TestChordViewPictures::pianoKeysReadAsTheChordSpellsThem()
{
    QFETCH(QString, root);
    QFETCH(QString, type);
    const QString chord = root + type;
    const int index = QMMusic::ChordsButtonsPanel::chordIndex(chord);
    const QVector<int> flags = QMMusic::chordInstrument(QStringLiteral("piano"))->chords.at(index);
    QMMusic::ChordView* view = pianoView();
    QVERIFY(view);
    view->setChord(index, flags, chord);

    const QStringList shown = keyNamesShown(view->tabView());
    const QVector<int> pressed = pressedPitchClasses(flags);
    QCOMPARE(shown.size(), pressed.size());
    const int rootLetter = Letters.indexOf(root.at(0));
    const QString rootName = QString(root).remove(QLatin1Char(' '));
    const int rootPitch = pitchClassOf(rootName);
    QMap<int, int> letterStepAbove;  // semitones above the root -> letters above the root's
    for (int i = 0; i < shown.size(); ++i) {
        const QString& name = shown.at(i);
        QVERIFY2(pitchClassOf(name) == pressed.at(i), qPrintable(shown.join(QLatin1Char(' '))));
        if (pressed.at(i) == rootPitch)
            QCOMPARE(name, rootName);
        const int step = (Letters.indexOf(name.at(0)) - rootLetter + 7) % 7;
        QVERIFY2(degreesOf(type).contains(step == 1 ? 9 : step + 1), qPrintable(shown.join(QLatin1Char(' '))));
        letterStepAbove.insert((pressed.at(i) - rootPitch + 12) % 12, step);
    }
    const QList<int> steps = letterStepAbove.values();
    QVERIFY2(std::is_sorted(steps.cbegin(), steps.cend())
                 && std::adjacent_find(steps.cbegin(), steps.cend()) == steps.cend(),
             qPrintable(shown.join(QLatin1Char(' '))));
}

void TestChordViewPictures::enharmonicChordsNameTheirKeysApart_data()
{
    QTest::addColumn<QString>("chord");
    QTest::addColumn<QStringList>("names");
    // Chords that share their keys with a chord of another name.
    QTest::newRow("C #") << "C #" << QStringList({"C#", "E#", "G#"});
    QTest::newRow("G b") << "G b" << QStringList({"Gb", "Bb", "Db"});
    QTest::newRow("E b m") << "E bm" << QStringList({"Eb", "Gb", "Bb"});
    QTest::newRow("A # m") << "A #m" << QStringList({"A#", "C#", "E#"});
    QTest::newRow("G # 7") << "G #7" << QStringList({"G#", "B#", "D#", "F#"});
    QTest::newRow("C # 7") << "C #7" << QStringList({"C#", "E#", "G#", "B"});
    QTest::newRow("D b 7") << "D b7" << QStringList({"Db", "F", "Ab", "Cb"});
}

// Chords pressing the same keys share one keyboard picture, and still each reads its own names.
void TestChordViewPictures::enharmonicChordsNameTheirKeysApart()
{
    QFETCH(QString, chord);
    QFETCH(QStringList, names);
    const int index = QMMusic::ChordsButtonsPanel::chordIndex(chord);
    QMMusic::ChordView* view = pianoView();
    QVERIFY(view);
    view->setChord(index, QMMusic::chordInstrument(QStringLiteral("piano"))->chords.at(index), chord);
    QStringList shown = keyNamesShown(view->tabView());
    shown.sort();
    names.sort();
    QCOMPARE(shown, names);
}

STRUMBRELLA_TEST_MAIN(TestChordViewPictures)
#include "tst_ChordViewPictures.moc"
