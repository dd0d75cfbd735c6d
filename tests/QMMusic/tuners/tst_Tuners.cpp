// The eleven instrument tuners: the strings each shows, the sample each string plays at every
// concert pitch (and that the file is there), the bass guitar's five or four strings, the picture,
// and the shop and encyclopedia links each page's More menu opens in every country group.
#include "../shops/ShopLinks.h"
#include "TunerTestSupport.h"

#include <MenuEntries.h>

#include <PoolPathRecorder.h>
#include <TestMain.h>
#include <UrlRecorder.h>

#include <QMMusic/tuners/BalalaikaTuner.h>
#include <QMMusic/tuners/BanjoTuner.h>
#include <QMMusic/tuners/BassGuitarTuner.h>
#include <QMMusic/tuners/ButtonsPanel.h>
#include <QMMusic/tuners/CelloTuner.h>
#include <QMMusic/tuners/DombraTuner.h>
#include <QMMusic/tuners/DoubleBassTuner.h>
#include <QMMusic/tuners/GuitarTuner.h>
#include <QMMusic/tuners/MandolinTuner.h>
#include <QMMusic/tuners/ModesPanel.h>
#include <QMMusic/tuners/TuneButton.h>
#include <QMMusic/tuners/UkuleleTuner.h>
#include <QMMusic/tuners/ViolaTuner.h>
#include <QMMusic/tuners/ViolinTuner.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSet>

#include <functional>
#include <memory>

using QMMusic::MusicShopBase;
using QMMusic::TunerBasePage;
using TestSupport::menuEntry;
using TestSupport::menuTexts;
using TunerTests::panelButton;
using TunerTests::pitchButton;
using namespace ShopLinks;

namespace {

using PageFactory = std::function<TunerBasePage*()>;

// Gives pages of different classes one creating signature, so that they fit in one table. The page
// is made without a parent and belongs to the caller; the tests put it in a unique_ptr at once.
template <typename Page>
PageFactory factory()
{
    return [] { return new Page(nullptr); };
}

// One instrument's expectations, shared by most of the tests below: adding an instrument means
// adding a row, and the data functions built on addTunerRows pick it up.
struct TunerCase
{
    // Serves as the data row's name and as the key for tunerCase, and is compared with the created
    // page's own class name, so it must be fully qualified.
    const char* className;
    PageFactory create;
    const char* picture;
    QStringList strings;  // every string the page can sound, button 0 first
    int hiddenAtStart;    // how many of the first strings start hidden
    // The first part of the sample's file name, as in "guitar_440_E2.mp3". It need not be unique:
    // the violin and the viola share "violine". expectedLinks also uses it to recognise the
    // dombra.
    const char* samplePrefix;
    int nodes[5][5];          // by storefront: Must Have, Nice to Have, Read, Hear, See
    // Indexed by a CountryCase's articleLanguage: 0, 1 or 2 in the order given.
    const char* articles[3];  // English, German, French (UTF-8)
};

// The table is built on the first call and lives until the program ends, so the references that
// tunerCase hands out stay valid throughout a test.
const std::vector<TunerCase>& tunerCases()
{
    static const std::vector<TunerCase> cases = {
        {"QMMusic::ViolinTuner",
         factory<QMMusic::ViolinTuner>(),
         ":/Violin.jpg",
         {"G3", "D4", "A4", "E5"},
         0,
         "violine",
         {{1, 3, 4, 5, 7}, {1, 2, 4, 6, 7}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
         {"Violin", "Violine", "Violon"}},
        {"QMMusic::ViolaTuner",
         factory<QMMusic::ViolaTuner>(),
         ":/Viola.jpg",
         {"C3", "G3", "D4", "A4"},
         0,
         "violine",
         {{71, 72, 73, 74, 75}, {71, 72, 74, 75, 76}, {70, 71, 72, 73, 74}, {70, 71, 72, 73, 74}, {70, 71, 72, 73, 74}},
         {"Viola", "Bratsche", "Alto_(instrument)"}},
        {"QMMusic::CelloTuner",
         factory<QMMusic::CelloTuner>(),
         ":/Cello.jpg",
         {"C2", "G2", "D3", "A3"},
         0,
         "cello",
         {{81, 82, 83, 84, 85}, {81, 82, 84, 85, 86}, {80, 81, 82, 83, 84}, {80, 81, 82, 83, 84}, {80, 81, 82, 83, 84}},
         {"Cello", "Violoncello", "Violoncelle"}},
        {"QMMusic::DoubleBassTuner",
         factory<QMMusic::DoubleBassTuner>(),
         ":/DoubleBass.jpg",
         {"E1", "A1", "D2", "G2"},
         0,
         "doublebass",
         {{91, 92, 93, 94, 95}, {91, 92, 94, 95, 96}, {90, 91, 92, 93, 94}, {90, 91, 92, 93, 94}, {90, 91, 92, 93, 94}},
         {"Double_bass", "Kontrabass", "Contrebasse"}},
        {"QMMusic::GuitarTuner",
         factory<QMMusic::GuitarTuner>(),
         ":/Guitar.jpg",
         {"E2", "A2", "D3", "G3", "B3", "E4"},
         0,
         "guitar",
         {{8, 9, 10, 11, 12}, {8, 9, 10, 12, 13}, {6, 7, 8, 9, 10}, {6, 7, 8, 9, 10}, {6, 7, 8, 9, 10}},
         {"Guitar", "Gitarre", "Guitare"}},
        {"QMMusic::BassGuitarTuner",
         factory<QMMusic::BassGuitarTuner>(),
         ":/BassGuitar.jpg",
         {"B0", "E1", "A1", "D2", "G2"},
         1,
         "bassguitar",
         {{19, 20, 21, 23, 24}, {20, 21, 22, 23, 24}, {16, 17, 18, 19, 20}, {17, 18, 19, 20, 21}, {16, 17, 18, 19, 20}},
         {"Bass_guitar", "E-Bass", "Guitare_basse"}},
        {"QMMusic::UkuleleTuner",
         factory<QMMusic::UkuleleTuner>(),
         ":/Ukulele.jpg",
         {"G4", "C4", "E4", "A4"},
         0,
         "ukulele",
         {{35, 36, 37, 38, 39}, {36, 38, 43, 40, 44}, {31, 32, 33, 34, 36}, {32, 33, 34, 35, 36}, {31, 32, 33, 34, 35}},
         {"Ukulele", "Ukulele", "Ukul\xC3\xA9l\xC3\xA9"}},
        {"QMMusic::BanjoTuner",
         factory<QMMusic::BanjoTuner>(),
         ":/Banjo.jpg",
         {"G4", "D3", "G3", "B3", "D4"},
         0,
         "banjo",
         {{50, 51, 52, 53, 54}, {58, 59, 60, 61, 62}, {47, 48, 49, 50, 51}, {47, 48, 49, 50, 51}, {46, 47, 48, 49, 50}},
         {"Banjo", "Banjo", "Banjo"}},
        {"QMMusic::BalalaikaTuner",
         factory<QMMusic::BalalaikaTuner>(),
         ":/Balalaika.jpg",
         {"E4", "E4", "A4"},
         0,
         "balalaika",
         {{30, 31, 32, 33, 34}, {30, 31, 33, 32, 34}, {26, 27, 28, 29, 30}, {27, 28, 29, 30, 31}, {26, 27, 28, 29, 30}},
         {"Balalaika", "Balalaika", "Balala\xC3\xAFka"}},
        {"QMMusic::MandolinTuner",
         factory<QMMusic::MandolinTuner>(),
         ":/Mandolin.jpg",
         {"G3", "D4", "A4", "E5"},
         0,
         "mandolin",
         {{13, 14, 15, 17, 18}, {14, 15, 17, 18, 19}, {11, 12, 13, 14, 15}, {11, 13, 14, 15, 16}, {11, 12, 13, 14, 15}},
         {"Mandolin", "Mandoline", "Mandoline"}},
        {"QMMusic::DombraTuner",
         factory<QMMusic::DombraTuner>(),
         ":/Dombra.jpg",
         {"D3", "G3"},
         0,
         "dombra",
         {{101, 102, 103, 104, 105},
          {101, 102, 0, 104, 0},
          {100, 101, 102, 103, 104},
          {100, 101, 102, 103, 104},
          {100, 101, 102, 103, 104}},
         {"Dombra", "Dombra", "Dombra"}},
    };
    return cases;
}

// Finds a row by exact class name. An unknown name yields the first row, the violin, rather than
// an error, so names written out in a test must match the table to the letter.
const TunerCase& tunerCase(const QString& className)
{
    for (const TunerCase& tuner : tunerCases()) {
        if (className == QLatin1String(tuner.className))
            return tuner;
    }
    return tunerCases().front();
}

// The country to pretend, the storefront expected for it and the index of its article language.
// Austria and Switzerland share Germany's shop and German articles; Belgium and Japan stand for
// countries without a group of their own, which get the United States shop and English articles.
const CountryCase CountryCases[] = {
    {QLocale::Austria, Germany, 1},
    {QLocale::Germany, Germany, 1},
    {QLocale::Switzerland, Germany, 1},
    {QLocale::France, France, 2},
    {QLocale::UnitedKingdom, UnitedKingdom, 0},
    {QLocale::Canada, Canada, 0},
    {QLocale::UnitedStates, UnitedStates, 0},
    {QLocale::Belgium, UnitedStates, 0},
    {QLocale::Japan, UnitedStates, 0},
};

// The six links in menu order: Must Have, Nice to Have, Read, Hear, See, Wikipedia.
QStringList expectedLinks(const TunerCase& tuner, const CountryCase& country)
{
    QStringList links;
    // The category is the column in nodes, so 2 is Read and 4 is See. These are also the columns
    // in which the dombra's table has its zeros.
    for (int category = 0; category < 5; ++category) {
        // The German storefront sells no dombra books or films: those two stay on the default one.
        const bool stayHome = QLatin1String(tuner.samplePrefix) == QLatin1String("dombra")
                              && country.storefront == Germany && (category == 2 || category == 4);
        // The chosen storefront selects both the shop and the row of nodes, so a link never pairs
        // one country's shop with another's number. For the dombra in Austria, Must Have uses the
        // German row and Read the United States row.
        const Storefront storefront = stayHome ? UnitedStates : country.storefront;
        links << storeLink(storefront, tuner.nodes[storefront][category]);
    }
    // The article follows the country alone: a German dombra page still links to the German
    // article although two of its shop links do not go to the German shop.
    links << articleLink(country.articleLanguage, tuner.articles[country.articleLanguage]);
    return links;
}

// The texts of the note buttons on screen, left to right.
QStringList shownStrings(TunerBasePage& page)
{
    QStringList texts;
    // A page is asked for ten buttons, whatever its instrument. isVisible() is true only once the
    // page itself is on screen, so this helper needs a page from shownPage.
    for (int index = 0; index < 10; ++index) {
        if (page.button(index)->isVisible())
            texts << page.button(index)->text();
    }
    return texts;
}

// The order must match expectedLinks, since the two resulting lists are compared position by
// position.
const QStringList LinkEntries = {QStringLiteral("Must Have"), QStringLiteral("Nice to Have"),
                                 QStringLiteral("Read"),      QStringLiteral("Hear"),
                                 QStringLiteral("See"),       QStringLiteral("Wikipedia")};

// Triggers the menu's actions directly, so the page need not be shown. The recorder lives only
// within this call and sees no other links.
QStringList openedLinks(TunerBasePage& page)
{
    TestSupport::UrlRecorder recorder;
    QMenu* more = panelButton(&page, QStringLiteral("More"))->menu();
    for (const QString& text : LinkEntries)
        menuEntry(more, text)->trigger();
    QStringList links;
    // Decoding fully turns percent escapes back into characters, so accented article names such as
    // the French one for the ukulele are compared as text.
    for (const QUrl& url : recorder.urls())
        links << url.toString(QUrl::FullyDecoded);
    return links;
}

// Returns null when the window does not appear in time. QVERIFY can't be used in a function that
// returns a value, so each caller checks the pointer itself before using it.
std::unique_ptr<TunerBasePage> shownPage(const TunerCase& tuner)
{
    std::unique_ptr<TunerBasePage> page(tuner.create());
    page->resize(420, 640);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

// Passes the class name instead of the case itself, because a QString column needs no type
// registration; the test gets the case back through tunerCase.
void addTunerRows()
{
    QTest::addColumn<QString>("tuner");
    for (const TunerCase& tuner : tunerCases())
        QTest::newRow(tuner.className) << QString::fromLatin1(tuner.className);
}

}  // namespace

// Tests that click or ask isVisible() take their page from shownPage. The others create it unshown
// and use isHidden(), trigger actions or paint it directly.
class TestTuners : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Several tests expect sample names containing 440 without choosing a pitch, so they
        // depend on this reset. Settings outlive the pages, and the pitch test leaves the last
        // menu entry stored.
        QMWidgets::App::instance()->setSetting(QStringLiteral("Pitch"), 440);
        QMWidgets::App::instance()->setSetting(QStringLiteral("Repeat"), false);
    }

    void everyPageShowsItsStrings_data() { addTunerRows(); }

    // Exactly the instrument's strings are on screen, labelled with their notes.
    void everyPageShowsItsStrings()
    {
        QFETCH(QString, tuner);
        const TunerCase& expected = tunerCase(tuner);
        std::unique_ptr<TunerBasePage> page(expected.create());
        // Confirms that the row's factory and its class name belong together, before any other
        // value of the row is relied on.
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), tuner);
        QCOMPARE(page->objectName(), QStringLiteral("TunerPage"));
        QStringList shown;
        for (int index = 0; index < 10; ++index) {
            // The page is never shown here, so only the explicit hidden state tells a used button
            // from an unused one.
            if (!page->button(index)->isHidden())
                shown << page->button(index)->text();
        }
        // For the bass guitar mid(1) drops B0 and leaves E1, A1, D2 and G2; for the others mid(0)
        // is the whole list.
        QCOMPARE(shown, expected.strings.mid(expected.hiddenAtStart));
    }

    void everyStringSoundsItsNoteAtEveryPitch_data() { addTunerRows(); }

    // Through the page's own Pitch menu, every string at all ten pitches plays the sample of the
    // note it shows, and the build made that sample; the bass guitar's low B included.
    void everyStringSoundsItsNoteAtEveryPitch()
    {
        QFETCH(QString, tuner);
        const TunerCase& expected = tunerCase(tuner);
        auto page = shownPage(expected);
        QVERIFY(page);
        // Only the bass guitar has a hidden string. Choosing "5 Strings" brings it on screen, so
        // that the buttons match the full list and button 0 can be clicked.
        if (expected.hiddenAtStart > 0)
            menuEntry(page->modesPanel()->modesButton()->menu(), QStringLiteral("5 Strings"))->trigger();
        QCOMPARE(shownStrings(*page), expected.strings);

        // Created only once the page is ready, so the list holds nothing but what the clicks below
        // cause.
        TestSupport::PoolPathRecorder recorder;
        const QList<QAction*> pitches = pitchButton(page.get())->menu()->actions();
        QCOMPARE(pitches.size(), 10);
        QStringList files;
        for (QAction* pitch : pitches) {
            pitch->trigger();
            // The pitch is read back from the settings rather than taken from the menu text, so
            // the expected name follows what the menu really stored.
            const int hertz = QMWidgets::App::instance()->setting(QStringLiteral("Pitch"), 0).toInt();
            for (int index = 0; index < expected.strings.size(); ++index) {
                QTest::mouseClick(page->button(index), Qt::LeftButton);
                // Built in the order of the clicks: with the violin at 440, button 0 adds
                // "violine_440_G3.mp3" and button 1 "violine_440_D4.mp3".
                files << QStringLiteral("%1_%2_%3.mp3")
                             .arg(QLatin1String(expected.samplePrefix))
                             .arg(hertz)
                             .arg(expected.strings.at(index));
            }
        }
        // Compares order and number as well as names: the violin's four strings at ten pitches
        // must give exactly 40 entries, so a click that played nothing or played twice fails.
        QCOMPARE(recorder.fileNames(), files);
        QStringList missing;
        for (const QString& file : files) {
            // Missing files are collected instead of stopping at the first, so one run reports
            // them all.
            if (!QFileInfo(TestSupport::buildPath(QStringLiteral(STRUMBRELLA_RESOURCES_DIR "/") + file)).isFile())
                missing << file;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
        // Counts distinct names to show that the ten pitches really differ. The balalaika's three
        // strings have two distinct notes, so its 30 clicks must give 10 * 2 = 20 files.
        QCOMPARE(QSet<QString>(files.cbegin(), files.cend()).size(),
                 10 * QSet<QString>(expected.strings.cbegin(), expected.strings.cend()).size());
    }

    // The balalaika's two E strings and the viola's three upper strings share their samples.
    void sharedSamples_data()
    {
        QTest::addColumn<QString>("tuner");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("file");
        QTest::newRow("balalaika first E") << "QMMusic::BalalaikaTuner" << 0 << "balalaika_440_E4.mp3";
        QTest::newRow("balalaika second E") << "QMMusic::BalalaikaTuner" << 1 << "balalaika_440_E4.mp3";
        // The viola's lowest string carries the shared prefix too, though C3 is not among the
        // violin's strings.
        QTest::newRow("viola C, its own") << "QMMusic::ViolaTuner" << 0 << "violine_440_C3.mp3";
        QTest::newRow("viola G, the violin's") << "QMMusic::ViolaTuner" << 1 << "violine_440_G3.mp3";
        QTest::newRow("viola A, the violin's") << "QMMusic::ViolaTuner" << 3 << "violine_440_A4.mp3";
    }

    void sharedSamples()
    {
        QFETCH(QString, tuner);
        QFETCH(int, button);
        QFETCH(QString, file);
        auto page = shownPage(tunerCase(tuner));
        QVERIFY(page);
        TestSupport::PoolPathRecorder recorder;
        QTest::mouseClick(page->button(button), Qt::LeftButton);
        // The list must hold this one name, so a click that started a second sample would fail as
        // well.
        QCOMPARE(recorder.fileNames(), QStringList{file});
    }

    void pagePaintsItsInstrument_data() { addTunerRows(); }

    void pagePaintsItsInstrument()
    {
        QFETCH(QString, tuner);
        const TunerCase& expected = tunerCase(tuner);
        const QPixmap picture(QLatin1String(expected.picture));
        // Checked first, because a picture that failed to load would make the painting comparison
        // below meaningless.
        QVERIFY(!picture.isNull());
        std::unique_ptr<TunerBasePage> page(expected.create());
        page->resize(368, 636);
        // Page and expected picture are made at the same size, so that any scaling works towards
        // the same target on both sides.
        QCOMPARE(TunerTests::paintedPage(*page), TunerTests::expectedPaint(picture, QSize(368, 636)));
    }

    void bassGuitarSwitchesStrings_data()
    {
        // The menu entries to trigger, in order; an empty list leaves the new page as it is.
        // Repeated choices check that choosing the current mode again is harmless.
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("strings");
        const QStringList four = {"E1", "A1", "D2", "G2"};
        const QStringList five = {"B0", "E1", "A1", "D2", "G2"};
        QTest::newRow("a new page has four") << QStringList{} << four;
        QTest::newRow("five") << QStringList{"5 Strings"} << five;
        QTest::newRow("five again changes nothing") << QStringList{"5 Strings", "5 Strings"} << five;
        QTest::newRow("five, then four") << QStringList{"5 Strings", "4 Strings"} << four;
        QTest::newRow("four changes nothing") << QStringList{"4 Strings"} << four;
    }

    void bassGuitarSwitchesStrings()
    {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, strings);
        auto page = shownPage(tunerCase(QStringLiteral("QMMusic::BassGuitarTuner")));
        QVERIFY(page);
        QPushButton* modes = page->modesPanel()->modesButton();
        QVERIFY(modes->isVisible());
        // "5 Strings" stands first in the menu although a new page starts with four.
        QCOMPARE(menuTexts(modes->menu()), QStringList({"5 Strings", "4 Strings"}));
        for (const QString& choice : choices)
            menuEntry(modes->menu(), choice)->trigger();
        QCOMPARE(shownStrings(*page), strings);
    }

    // Only the bass guitar offers modes.
    void otherPagesHideModes_data() { addTunerRows(); }

    void otherPagesHideModes()
    {
        QFETCH(QString, tuner);
        auto page = shownPage(tunerCase(tuner));
        QVERIFY(page);
        // Compares two truth values, so it fails if the bass guitar hides the button just as it
        // does if another page shows it. The page has to be on screen, or isVisible() would be
        // false for all of them.
        QCOMPARE(page->modesPanel()->modesButton()->isVisible(), tuner == QLatin1String("QMMusic::BassGuitarTuner"));
    }

    // A low B left selected goes on sounding after "4 Strings" hides it.
    void hiddenLowBKeepsRepeating()
    {
        // Switched on before the page is built, because a panel takes the state of its Repeat
        // button from the settings at that time.
        QMWidgets::App::instance()->setSetting(QStringLiteral("Repeat"), true);
        auto page = shownPage(tunerCase(QStringLiteral("QMMusic::BassGuitarTuner")));
        QVERIFY(page);
        QMenu* modes = page->modesPanel()->modesButton()->menu();
        menuEntry(modes, QStringLiteral("5 Strings"))->trigger();
        // Selects the low B while it is on screen; it must stay selected when the next line takes
        // the button away.
        QTest::mouseClick(page->button(0), Qt::LeftButton);
        menuEntry(modes, QStringLiteral("4 Strings"))->trigger();
        QVERIFY(page->button(0)->isHidden());
        // Starts recording after the click, so the sample that the click itself played is not in
        // the list.
        TestSupport::PoolPathRecorder recorder;
        // Calls the repeat slot directly instead of waiting for a timer, which makes one call
        // stand for one repetition.
        page->findChild<QMMusic::ButtonsPanel*>()->slotTimeOut();
        QCOMPARE(recorder.fileNames(), QStringList{QStringLiteral("bassguitar_440_B0.mp3")});
    }

    void moreMenuListsAppsThenShop_data() { addTunerRows(); }

    void moreMenuListsAppsThenShop()
    {
        QFETCH(QString, tuner);
        std::unique_ptr<TunerBasePage> page(tunerCase(tuner).create());
        QMenu* more = panelButton(page.get(), QStringLiteral("More"))->menu();
        // Every instrument must show the same eleven entries, "-" being a separator; only the
        // links behind them differ.
        QCOMPARE(menuTexts(more), QStringList({"Chords", "Notes Finder", "Metronome", "-", "Must Have", "Nice to Have",
                                               "Read", "Hear", "See", "-", "Wikipedia"}));
        TestSupport::UrlRecorder recorder;
        menuEntry(more, QStringLiteral("Chords"))->trigger();
        QCOMPARE(recorder.last(), QUrl(QStringLiteral("http://www.zarvell.example/apps/strumbrella")));
    }

    void linksByCountry_data()
    {
        QTest::addColumn<QString>("tuner");
        QTest::addColumn<int>("country");
        for (const TunerCase& tuner : tunerCases()) {
            // Eleven instruments times nine countries make 99 rows. The country travels as an
            // index into CountryCases, which gives the test both the locale to pretend and the
            // links to expect.
            for (int country = 0; country < int(std::size(CountryCases)); ++country) {
                // Class and country together keep the row names distinct, so a failure names both
                // and a single row can be run by its tag.
                const QByteArray tag = QByteArray(tuner.className) + ' '
                                       + QLocale::countryToString(CountryCases[country].country).toLatin1();
                QTest::newRow(tag.constData()) << QString::fromLatin1(tuner.className) << country;
            }
        }
    }

    void linksByCountry()
    {
        QFETCH(QString, tuner);
        QFETCH(int, country);
        // Must be in force before the page is created and stay so while its links are opened.
        // Declared ahead of the page, it is also destroyed after it.
        CountryOverride pretend(CountryCases[country].country);
        std::unique_ptr<TunerBasePage> page(tunerCase(tuner).create());
        QStringList expected = expectedLinks(tunerCase(tuner), CountryCases[country]);
        QCOMPARE(openedLinks(*page), expected);
    }

    // Runs only under the ctest entries that set LC_ALL: there the real regional settings decide.
    void systemLocaleDecides_data() { addTunerRows(); }

    void systemLocaleDecides()
    {
        QFETCH(QString, tuner);
        // The variable names the expected group by a two-letter code. An ordinary run does not set
        // it, and its rows are then skipped rather than failed.
        const QByteArray storefront = qgetenv("STRUMBRELLA_EXPECTED_STOREFRONT");
        if (storefront.isEmpty())
            QSKIP("needs a system locale set by the test runner");
        // Each code leads to the same storefront and article language as its country in
        // CountryCases; the country field itself is not used by this test.
        const QMap<QByteArray, CountryCase> groups = {
            {"de", {QLocale::Germany, Germany, 1}},
            {"fr", {QLocale::France, France, 2}},
            {"uk", {QLocale::UnitedKingdom, UnitedKingdom, 0}},
            {"ca", {QLocale::Canada, Canada, 0}},
            {"us", {QLocale::UnitedStates, UnitedStates, 0}},
        };
        // Stops at a code that is not in the map, for which value() below would quietly return a
        // default CountryCase.
        QVERIFY(groups.contains(storefront));
        // No CountryOverride here, unlike in linksByCountry: the page must find the country from
        // the regional settings of the process.
        std::unique_ptr<TunerBasePage> page(tunerCase(tuner).create());
        QCOMPARE(openedLinks(*page), expectedLinks(tunerCase(tuner), groups.value(storefront)));
    }
};

STRUMBRELLA_TEST_MAIN(TestTuners)
#include "tst_Tuners.moc"
