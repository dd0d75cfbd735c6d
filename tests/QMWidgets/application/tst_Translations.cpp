/*
 * Checks how a language is chosen, which translation files it leads to and what setting it changes
 * in the running application. Most tests call the shared TranslationsManager directly; the startup
 * test uses runProbe() with a fresh home folder and a given locale, and reads the choice from the
 * returned report. Setting a language affects the whole application, and the tests do not put it
 * back, so each test that depends on the current language sets it first.
 */
#include "ProbeRunner.h"

#include <TestMain.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/TranslationsManager.h>

#include <QSettings>
#include <QTemporaryDir>

using QMWidgets::App;
using QMWidgets::TranslationsManager;

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void chooseLanguage_data();
    void chooseLanguage();
    void filesTriedForALanguage();
    void englishTriesNoFile();
    void englishRemovesTheTranslatorsAndInstallsNone();
    void settingLanguageStoresItAndSetsDirection_data();
    void settingLanguageStoresItAndSetsDirection();
    void startupChoosesFromLocaleOrStoredSetting_data();
    void startupChoosesFromLocaleOrStoredSetting();
};

// A supported code is looked for in the input in a fixed order and with case, and it need not
// stand at the start: "ru_de" gives "de" because "de" is tried before "ru". Chinese needs its full
// code, so "zh_TW" finds nothing and falls back to "en".
void TestTranslations::chooseLanguage_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("code");
    QTest::newRow("de_DE") << "de_DE" << "de";
    QTest::newRow("pt_BR") << "pt_BR" << "pt";
    QTest::newRow("es_AR") << "es_AR" << "es";
    QTest::newRow("ar_EG") << "ar_EG" << "ar";
    QTest::newRow("ru_RU") << "ru_RU" << "ru";
    QTest::newRow("fr_CA") << "fr_CA" << "fr";
    QTest::newRow("hi_IN") << "hi_IN" << "hi";
    QTest::newRow("it_CH") << "it_CH" << "it";
    QTest::newRow("ko_KR") << "ko_KR" << "ko";
    QTest::newRow("zh_CN") << "zh_CN" << "zh_CN";
    QTest::newRow("zh_TW") << "zh_TW" << "en";
    QTest::newRow("en_GB") << "en_GB" << "en";
    QTest::newRow("empty") << "" << "en";
    QTest::newRow("unknown") << "xx_YY" << "en";
    QTest::newRow("capitals") << "DE" << "en";
    QTest::newRow("stored code") << "ru" << "ru";
    QTest::newRow("first in order wins") << "ru_de" << "de";
}

void TestTranslations::chooseLanguage()
{
    QFETCH(QString, input);
    QFETCH(QString, code);
    QCOMPARE(TranslationsManager::chooseLanguage(input), code);
}

void TestTranslations::filesTriedForALanguage()
{
    // Order and spelling both count, including the double slash in the second path. Three files
    // also explain the three removals counted further down.
    const QStringList expected = {QStringLiteral(":/Translations/qt_de"), QStringLiteral("://Translations/libs_de"),
                                  QStringLiteral(":/Translations/Strumbrella_de")};
    QCOMPARE(TranslationsManager::instance()->translationFiles(QStringLiteral("de")), expected);
}

void TestTranslations::englishTriesNoFile()
{
    QVERIFY(TranslationsManager::instance()->translationFiles(QStringLiteral("en")).isEmpty());
}

namespace {
// Counts the language-change events the application receives. Qt sends one for every
// translator removed from the application (empty or not), none for installing an empty one.
class LanguageChangeCounter : public QObject
{
public:
    // Qt drops an event filter when the filter object is destroyed, so a counter counts only
    // within its own block.
    LanguageChangeCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application sees the events of other objects too. Without the first
        // condition, a language change passed on to a widget would be counted as well.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            ++count;
        // False lets the event travel on, so counting does not alter how the application reacts.
        return false;
    }
};
}  // namespace

void TestTranslations::englishRemovesTheTranslatorsAndInstallsNone()
{
    TranslationsManager* manager = TranslationsManager::instance();
    // Brings the manager to a known state, whatever language an earlier test left, so that the
    // next call has exactly three translators to remove.
    manager->setLanguage(QStringLiteral("de"));
    {
        // The three German translators are taken out again before they are loaded anew.
        LanguageChangeCounter removals;
        manager->setLanguage(QStringLiteral("de"));
        QCOMPARE(removals.count, 3);
    }
    {
        LanguageChangeCounter removals;
        manager->setLanguage(QStringLiteral("en"));
        QCOMPARE(removals.count, 3);
    }
    {
        // English installed nothing, so there is nothing left to take out.
        LanguageChangeCounter removals;
        manager->setLanguage(QStringLiteral("en"));
        QCOMPARE(removals.count, 0);
    }
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

void TestTranslations::settingLanguageStoresItAndSetsDirection_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("ar") << "ar" << true;
    QTest::newRow("de") << "de" << false;
    QTest::newRow("en") << "en" << false;
}

// One call has to reach four places: the manager, the application object, the stored setting and
// the layout direction.
void TestTranslations::settingLanguageStoresItAndSetsDirection()
{
    QFETCH(QString, code);
    QFETCH(bool, rightToLeft);
    TranslationsManager::instance()->setLanguage(code);
    QCOMPARE(TranslationsManager::instance()->language(), code);
    QCOMPARE(App::instance()->language(), code);
    QCOMPARE(App::instance()->setting(QStringLiteral("Language"), QString()).toString(), code);
    QCOMPARE(QGuiApplication::layoutDirection() == Qt::RightToLeft, rightToLeft);
    // The interface stays English: no translation files are shipped.
    QCOMPARE(QCoreApplication::translate("QMWidgets::App", "Yes"), QStringLiteral("Yes"));
}

void TestTranslations::startupChoosesFromLocaleOrStoredSetting_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("rightToLeft");
    QTest::newRow("German locale") << "de_DE.UTF-8" << "" << "de" << "false";
    QTest::newRow("Arabic locale") << "ar_EG.UTF-8" << "" << "ar" << "true";
    QTest::newRow("Taiwanese locale") << "zh_TW.UTF-8" << "" << "en" << "false";
    QTest::newRow("stored wins over locale") << "de_DE.UTF-8" << "ru" << "ru" << "false";
    // A stored value that is not supported gives English; the German locale is not consulted,
    // although it would have matched.
    QTest::newRow("stored unknown") << "de_DE.UTF-8" << "tlh" << "en" << "false";
}

void TestTranslations::startupChoosesFromLocaleOrStoredSetting()
{
    QFETCH(QString, locale);
    QFETCH(QString, stored);
    QFETCH(QString, code);
    QFETCH(QString, rightToLeft);
    // Each row gets its own empty home folder, so no setting carries over from the row before.
    QTemporaryDir home;
    if (!stored.isEmpty()) {
        // QSettings writes its changes at the latest when it is destroyed, here at the end of the
        // block and so before the probe starts.
        QSettings settings(home.path() + QStringLiteral("/.config/Zarvell/Strumbrella.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Strumbrella/Language"), stored);
    }
    // LC_ALL overrides the other locale variables, so the surrounding environment cannot change
    // the outcome.
    const auto report = runProbe(home.path(), {{QStringLiteral("LC_ALL"), locale}});
    QCOMPARE(report.value(QStringLiteral("language")), code);
    // The choice is also written back: the unknown "tlh" is expected to be replaced by "en" in the
    // settings.
    QCOMPARE(report.value(QStringLiteral("storedLanguage")), code);
    // The report holds text, which is why the column contains the words "true" and "false" rather
    // than a bool.
    QCOMPARE(report.value(QStringLiteral("rightToLeft")), rightToLeft);
}

STRUMBRELLA_TEST_MAIN(TestTranslations)
#include "tst_Translations.moc"
