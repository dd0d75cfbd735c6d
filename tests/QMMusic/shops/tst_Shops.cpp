/*
 * Compares the links of the instrument shops with a table of expected ones, first on the shops
 * alone and then through the menu of a small page. A shop takes its country when it is
 * constructed, so tests that pretend a country set the override before they create the shop. The
 * table, the links read from a shop and the menu texts share one order, so a single index picks
 * the same entry in each. Menu tests trigger an entry and read the opened address from a recorder.
 */
#include "ShopLinks.h"

#include <TestMain.h>
#include <UrlRecorder.h>

#include <QMMusic/shops/BalalaikaShop.h>
#include <QMMusic/shops/BanjoShop.h>
#include <QMMusic/common/BaseMainPage.h>
#include <QMMusic/shops/BassShop.h>
#include <QMMusic/shops/GuitarShop.h>
#include <QMMusic/shops/MandolinShop.h>
#include <QMMusic/shops/PianoShop.h>
#include <QMMusic/shops/UkuleleShop.h>
#include <QMMusic/shops/ViolinShop.h>
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using QMMusic::MusicShopBase;
using namespace ShopLinks;

namespace {

using ShopFactory = std::function<MusicShopBase*(QObject*)>;

struct ShopCase
{
    const char* name;
    ShopFactory create;
    // The row is a Storefront value and the column a menu position: for the ukulele,
    // nodes[Germany][2] is 43, the Read link of the German store.
    int nodes[5][5];  // by storefront: Must Have, Nice to Have, Read, Hear, See
    const char* articles[3];  // English, German, French (UTF-8)
};

// Gives the shop classes one creation signature, so the table can hold them side by side. The new
// shop belongs to the parent passed in.
template <typename Shop>
ShopFactory factory()
{
    return [](QObject* parent) { return new Shop(parent); };
}

// Built on the first call and shared afterwards, so references to its entries stay valid.
// eachEntryOpensItsOwnLink picks the mandolin by its index 6, so the order matters. In the titles
// a hex escape ends at the first character that is no hex digit, such as the l after A9; a letter
// from a to f there would be taken into the escape.
const std::vector<ShopCase>& shopCases()
{
    static const std::vector<ShopCase> cases = {
        {"ukulele", factory<QMMusic::UkuleleShop>(),
         {{35, 36, 37, 38, 39}, {36, 38, 43, 40, 44}, {31, 32, 33, 34, 36}, {32, 33, 34, 35, 36}, {31, 32, 33, 34, 35}},
         {"Ukulele", "Ukulele", "Ukul\xC3\xA9l\xC3\xA9"}},
        {"guitar", factory<QMMusic::GuitarShop>(),
         {{8, 9, 10, 11, 12}, {8, 9, 10, 12, 13}, {6, 7, 8, 9, 10}, {6, 7, 8, 9, 10}, {6, 7, 8, 9, 10}},
         {"Guitar", "Gitarre", "Guitare"}},
        {"banjo", factory<QMMusic::BanjoShop>(),
         {{50, 51, 52, 53, 54}, {58, 59, 60, 61, 62}, {47, 48, 49, 50, 51}, {47, 48, 49, 50, 51}, {46, 47, 48, 49, 50}},
         {"Banjo", "Banjo", "Banjo"}},
        {"bass", factory<QMMusic::BassShop>(),
         {{19, 20, 21, 23, 24}, {20, 21, 22, 23, 24}, {16, 17, 18, 19, 20}, {17, 18, 19, 20, 21}, {16, 17, 18, 19, 20}},
         {"Bass_guitar", "E-Bass", "Guitare_basse"}},
        {"balalaika", factory<QMMusic::BalalaikaShop>(),
         {{30, 31, 32, 33, 34}, {30, 31, 33, 32, 34}, {26, 27, 28, 29, 30}, {27, 28, 29, 30, 31}, {26, 27, 28, 29, 30}},
         {"Balalaika", "Balalaika", "Balala\xC3\xAFka"}},
        {"piano", factory<QMMusic::PianoShop>(),
         {{60, 61, 62, 63, 64}, {63, 64, 65, 66, 67}, {57, 58, 59, 60, 61}, {57, 58, 59, 60, 61}, {56, 57, 58, 59, 60}},
         {"Piano", "Klavier", "Piano"}},
        {"mandolin", factory<QMMusic::MandolinShop>(),
         {{13, 14, 15, 17, 18}, {14, 15, 17, 18, 19}, {11, 12, 13, 14, 15}, {11, 13, 14, 15, 16}, {11, 12, 13, 14, 15}},
         {"Mandolin", "Mandoline", "Mandoline"}},
        {"violin", factory<QMMusic::ViolinShop>(),
         {{1, 3, 4, 5, 7}, {1, 2, 4, 6, 7}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
         {"Violin", "Violine", "Violon"}},
    };
    return cases;
}

// Switzerland and Austria share the German store and articles, while Belgium, Ireland and
// AnyCountry, among others, fall to the American store with English articles. The second column is
// a Storefront, not a QLocale country. Index 4, the United Kingdom, is used directly by
// eachEntryOpensItsOwnLink.
const CountryCase CountryCases[] = {
    {QLocale::Germany, Germany, 1},         {QLocale::Switzerland, Germany, 1},
    {QLocale::Austria, Germany, 1},         {QLocale::France, France, 2},
    {QLocale::UnitedKingdom, UnitedKingdom, 0}, {QLocale::Canada, Canada, 0},
    {QLocale::UnitedStates, UnitedStates, 0}, {QLocale::AnyCountry, UnitedStates, 0},
    {QLocale::Belgium, UnitedStates, 0},    {QLocale::Luxembourg, UnitedStates, 0},
    {QLocale::Liechtenstein, UnitedStates, 0}, {QLocale::Ireland, UnitedStates, 0},
    {QLocale::Australia, UnitedStates, 0},
};

// The six links in menu order: Must Have, Nice to Have, Read, Hear, See, Wikipedia.
QStringList expectedLinks(const ShopCase& shop, const CountryCase& country)
{
    QStringList links;
    for (int node : shop.nodes[country.storefront])
        links << storeLink(country.storefront, node);
    // The language number picks both the host and the title. For the guitar in Austria it is 1,
    // giving the German encyclopedia with Gitarre after the store nodes 8, 9, 10, 12 and 13.
    links << articleLink(country.articleLanguage, shop.articles[country.articleLanguage]);
    return links;
}

// Must keep the order of expectedLinks and ShopEntryTexts, since the lists are compared and
// indexed by position.
QStringList linksOf(const MusicShopBase& shop)
{
    return {shop.mustHaveUrl(), shop.niceToHaveUrl(), shop.readUrl(),
            shop.hearUrl(),     shop.seeUrl(),        shop.wikipediaUrl()};
}

// The smallest page: the menu bar laid out on top, and a shop chosen by the test.
class ShopPage : public QMMusic::BaseMainPage
{
public:
    // Only stores the factory. No shop is created until initShop runs, which
    // pageWithoutShopOpensNothing relies on.
    explicit ShopPage(ShopFactory createShop)
        : QMMusic::BaseMainPage(nullptr)
        , m_createShop(std::move(createShop))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(menuBar());
    }
    void initShop() override
    {
        m_pShop = m_createShop(this);
        addShopActions();
    }
    MusicShopBase* shop() const { return m_pShop; }

private:
    ShopFactory m_createShop;
};

const QStringList ShopEntryTexts = {QStringLiteral("Must Have"), QStringLiteral("Nice to Have"),
                                    QStringLiteral("Read"),      QStringLiteral("Hear"),
                                    QStringLiteral("See"),       QStringLiteral("Wikipedia")};

QAction* menuEntry(ShopPage& page, const QString& text)
{
    for (QAction* action : page.menuBar()->moreMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Separators as "-", entries by their text.
QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

}  // namespace

class TestShops : public QObject
{
    Q_OBJECT

private slots:
    void linksByCountry_data()
    {
        QTest::addColumn<int>("shop");
        QTest::addColumn<int>("country");
        for (int shop = 0; shop < int(shopCases().size()); ++shop) {
            for (int country = 0; country < int(std::size(CountryCases)); ++country) {
                // Tags read like "ukulele Germany" and name the failing pair; eight shops and
                // thirteen countries give 104 rows.
                const QByteArray tag = QByteArray(shopCases()[shop].name) + ' '
                                       + QLocale::countryToString(CountryCases[country].country).toLatin1();
                QTest::newRow(tag.constData()) << shop << country;
            }
        }
    }

    void linksByCountry()
    {
        QFETCH(int, shop);
        QFETCH(int, country);
        CountryOverride pretend(CountryCases[country].country);
        // Destroys the shop even when QCOMPARE fails, since a failed comparison returns from the
        // function at once.
        QObject owner;
        MusicShopBase* created = shopCases()[shop].create(&owner);
        QCOMPARE(linksOf(*created), expectedLinks(shopCases()[shop], CountryCases[country]));
    }

    // Only the instance's construction reads the country; a later change does not reach it.
    void linksAreFixedAtConstruction()
    {
        std::unique_ptr<MusicShopBase> shop;
        {
            CountryOverride pretend(QLocale::France);
            shop = std::make_unique<QMMusic::UkuleleShop>(nullptr);
        }
        // The first override has ended and Germany is now pretended. A shop that read the country
        // again would give the German article and node 36 instead of the French article and node
        // 31.
        CountryOverride pretend(QLocale::Germany);
        QCOMPARE(shop->wikipediaUrl(), QString::fromUtf8("http://fr.wikipedia.org/wiki/Ukul\xC3\xA9l\xC3\xA9"));
        QCOMPARE(shop->mustHaveUrl(), storeLink(France, 31));
    }

    void baseShopHasNoLinks()
    {
        const MusicShopBase shop(nullptr);
        // QString compares null and empty as equal, so either kind of missing link passes.
        QCOMPARE(linksOf(shop), QStringList({QString(), QString(), QString(), QString(), QString(), QString()}));
    }

    // Runs only under the ctest entries that set LC_ALL: there the real regional settings decide.
    void systemLocaleDecides()
    {
        // An unset and an empty variable both skip the test. No override is set here, so the shop
        // sees the real locale.
        const QByteArray expected = qgetenv("STRUMBRELLA_EXPECTED_STOREFRONT");
        if (expected.isEmpty())
            QSKIP("needs a system locale set by the test runner");
        const QMMusic::GuitarShop shop(nullptr);
        if (expected == "de") {
            // The American guitar row also starts with 8, so here the store's host is what tells
            // the two apart.
            QCOMPARE(shop.mustHaveUrl(), storeLink(Germany, 8));
            QCOMPARE(shop.wikipediaUrl(), QStringLiteral("http://de.wikipedia.org/wiki/Gitarre"));
        } else {
            QCOMPARE(expected, QByteArray("ca"));
            QCOMPARE(shop.mustHaveUrl(), storeLink(Canada, 6));
            QCOMPARE(shop.wikipediaUrl(), QStringLiteral("http://en.wikipedia.org/wiki/Guitar"));
        }
    }

    void pageWithoutShopOpensNothing()
    {
        TestSupport::UrlRecorder recorder;
        ShopPage page(factory<QMMusic::GuitarShop>());
        QVERIFY(page.menuBar());
        QCOMPARE(page.menuBar()->parent(), &page);
        QVERIFY(menuTexts(page.menuBar()->moreMenu()).isEmpty());
        // invokeMethod finds a slot by its name and returns false when there is none, so a renamed
        // slot fails the test instead of passing unnoticed.
        for (const char* slot : {"slotMustHave", "slotNiceToHave", "slotRead", "slotHear", "slotSee", "slotWikipedia"})
            QVERIFY(QMetaObject::invokeMethod(&page, slot));
        QCOMPARE(recorder.count(), 0);
    }

    void shopBlockEndsTheMoreMenu()
    {
        ShopPage page(factory<QMMusic::GuitarShop>());
        // Added before initShop, so the expected list can show the shop's block landing after an
        // entry that is already there, with a separator on each side of the five store entries.
        auto* ownEntry = new QAction(QStringLiteral("Own entry"), &page);
        page.menuBar()->addMenuAction(ownEntry);
        page.initShop();
        QCOMPARE(menuTexts(page.menuBar()->moreMenu()),
                 QStringList({QStringLiteral("Own entry"), QStringLiteral("-"), QStringLiteral("Must Have"),
                              QStringLiteral("Nice to Have"), QStringLiteral("Read"), QStringLiteral("Hear"),
                              QStringLiteral("See"), QStringLiteral("-"), QStringLiteral("Wikipedia")}));
        for (const QString& text : ShopEntryTexts)
            QCOMPARE(menuEntry(page, text)->parent(), &page);
        QCOMPARE(page.shop()->parent(), &page);
    }

    void eachEntryOpensItsOwnLink_data()
    {
        QTest::addColumn<int>("entry");
        for (int entry = 0; entry < ShopEntryTexts.size(); ++entry)
            QTest::newRow(qPrintable(ShopEntryTexts[entry])) << entry;
    }

    void eachEntryOpensItsOwnLink()
    {
        QFETCH(int, entry);
        // The mandolin's British nodes 11, 13, 14, 15 and 16 all differ, so an entry wired to a
        // neighbour's link would be noticed.
        CountryOverride pretend(QLocale::UnitedKingdom);
        TestSupport::UrlRecorder recorder;
        ShopPage page(factory<QMMusic::MandolinShop>());
        page.initShop();
        menuEntry(page, ShopEntryTexts[entry])->trigger();
        QCOMPARE(recorder.count(), 1);
        // Compared first with the shop's own link, then with the tables, which catches a shop and
        // a menu that agree on a wrong address. Entry 1, Nice to Have, must open node 13.
        QCOMPARE(recorder.last(), QUrl(linksOf(*page.shop()).at(entry)));
        const QStringList expected = expectedLinks(shopCases()[6], CountryCases[4]);
        QCOMPARE(recorder.last().toString(), expected.at(entry));
    }

    void articleFollowsTheCountry_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::newRow("ukulele, Germany") << int(QLocale::Germany) << "de.wikipedia.org" << "/wiki/Ukulele";
        QTest::newRow("ukulele, United Kingdom") << int(QLocale::UnitedKingdom) << "en.wikipedia.org" << "/wiki/Ukulele";
        QTest::newRow("ukulele, France") << int(QLocale::France) << "fr.wikipedia.org"
                                         << QString::fromUtf8("/wiki/Ukul\xC3\xA9l\xC3\xA9");
    }

    void articleFollowsTheCountry()
    {
        QFETCH(int, country);
        QFETCH(QString, host);
        QFETCH(QString, path);
        CountryOverride pretend(static_cast<QLocale::Country>(country));
        TestSupport::UrlRecorder recorder;
        ShopPage page(factory<QMMusic::UkuleleShop>());
        page.initShop();
        menuEntry(page, QStringLiteral("Wikipedia"))->trigger();
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(recorder.last().host(), host);
        // path() gives the decoded form, so the expected French path holds the plain accented
        // letters; accentedArticleIsEncoded covers the encoded form.
        QCOMPARE(recorder.last().path(), path);
    }

    // The accented title reaches the browser as the article itself, percent-encoded as UTF-8.
    void accentedArticleIsEncoded()
    {
        CountryOverride pretend(QLocale::France);
        TestSupport::UrlRecorder recorder;
        ShopPage page(factory<QMMusic::BalalaikaShop>());
        page.initShop();
        menuEntry(page, QStringLiteral("Wikipedia"))->trigger();
        // The i with two dots is the bytes C3 AF in UTF-8, hence %C3%AF.
        QCOMPARE(recorder.last().toEncoded(), QByteArray("http://fr.wikipedia.org/wiki/Balala%C3%AFka"));
    }

    void pageDestroysItsShop()
    {
        // Created on the heap so the test can delete it and then look. QPointer turns null when
        // its object is destroyed, so both checks are valid after the delete.
        auto* page = new ShopPage(factory<QMMusic::BanjoShop>());
        page->initShop();
        QPointer<MusicShopBase> shop = page->shop();
        QPointer<QMWidgets::PromoMenuBar> bar = page->menuBar();
        delete page;
        QVERIFY(shop.isNull());
        QVERIFY(bar.isNull());
    }
};

STRUMBRELLA_TEST_MAIN(TestShops)
#include "tst_Shops.moc"
