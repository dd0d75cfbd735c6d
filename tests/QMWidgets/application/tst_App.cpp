/*
 * Checks the application object's settings, folders, build date, edition, screen and language
 * helpers. Most slots work on the one object of this process, while runProbe() covers what must be
 * in place before an application starts, such as a damaged settings file or an empty home. The
 * slots share that object and its settings store, so a value written by one is still there for the
 * next. Slots that switch the key mode, the library path, the current directory or the language
 * therefore put the old state back.
 */
#include "ProbeRunner.h"

#include <ScreenSizeOverride.h>
#include <TestEnvironment.h>
#include <TestMain.h>

#include <QMWidgets/application/App.h>

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using QMWidgets::App;

// Qt Test runs the private slots in the order declared here and feeds a slot from the one of the
// same name ending in _data. Some slots count on being the first to touch a value or folder, so
// check those before reordering.
class TestApp : public QObject
{
    Q_OBJECT

private slots:
    void instanceIsTheApplication();
    void settingsLiveUnderTheApplicationGroup();
    void plainKeysSkipTheGroup();
    void valuesSurviveANewSettingsObject();
    void missingAndMalformedValuesGiveDefaults();
    void corruptSettingsFileIsSurvived();
    void foldersFollowHomeAndStandardLocations();
    void firstStartIsTrueOnlyInAnEmptyHome();
    void lastFoldersKeepTheFileFolder();
    void resourcePathsAndLibraryPrefix();
    void buildDateFromText_data();
    void buildDateFromText();
    void buildDateOfThisBuildIsValid();
    void buildDateAndBaseUpdateCheckReportOnTheDebugStream();
    void editionFollowsTheMarkerFile();
    void screenHelpersUseTheDesktopSize_data();
    void screenHelpersUseTheDesktopSize();
    void languageFolder_data();
    void languageFolder();

private:
    App* app() const { return App::instance(); }
};

// The casts give both sides of each comparison the same pointer type, which QCOMPARE needs. The
// last check ties the lifetime of the settings object to the application, its QObject parent.
void TestApp::instanceIsTheApplication()
{
    QVERIFY(app());
    QCOMPARE(static_cast<QObject*>(app()), QCoreApplication::instance());
    QCOMPARE(app()->settings()->parent(), static_cast<QObject*>(app()));
}

// Writes through the application and reads back through an independent QSettings, so the real key
// is seen: "checkupdates" is stored as "Strumbrella/checkupdates" and does not exist without the
// group.
void TestApp::settingsLiveUnderTheApplicationGroup()
{
    app()->setSetting(QStringLiteral("checkupdates"), false);
    QCOMPARE(app()->setting(QStringLiteral("checkupdates"), true).toBool(), false);
    // Writes pending changes out to the file before the second object reads the store.
    app()->settings()->sync();

    QSettings store(QStringLiteral("Zarvell"), QStringLiteral("Strumbrella"));
    QCOMPARE(store.value(QStringLiteral("Strumbrella/checkupdates")).toBool(), false);
    QVERIFY(!store.contains(QStringLiteral("checkupdates")));
    // The path must lie in the temporary home, which also shows that the tests leave the user's
    // own settings alone.
    QCOMPARE(store.fileName(), TestSupport::temporaryHome() + QStringLiteral("/.config/Zarvell/Strumbrella.conf"));
}

// With plain keys on, the name is stored without the group. With them off, the same name is looked
// up inside the group, where nothing was written, so the default 0 comes back instead of 7.
void TestApp::plainKeysSkipTheGroup()
{
    app()->setPlainSettingsKeys(true);
    app()->setSetting(QStringLiteral("plainKey"), 7);
    // Switched back before the checks, because a failing QCOMPARE leaves the slot at once and
    // later slots would then write plain keys.
    app()->setPlainSettingsKeys(false);
    QCOMPARE(app()->settings()->value(QStringLiteral("plainKey")).toInt(), 7);
    QCOMPARE(app()->setting(QStringLiteral("plainKey"), 0).toInt(), 0);
}

void TestApp::valuesSurviveANewSettingsObject()
{
    // Colon, comma and line breaks have to survive the text format of the settings file; an
    // unquoted comma, for one, would be read back as a list.
    app()->setSetting(QStringLiteral("Favorite0"), QStringLiteral("Song:A\nm,D\n"));
    app()->setSetting(QStringLiteral("Width"), 812);
    app()->settings()->sync();

    QSettings reread(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zarvell"),
                     QStringLiteral("Strumbrella"));
    QCOMPARE(reread.value(QStringLiteral("Strumbrella/Favorite0")).toString(), QStringLiteral("Song:A\nm,D\n"));
    QCOMPARE(reread.value(QStringLiteral("Strumbrella/Width")).toInt(), 812);
}

void TestApp::missingAndMalformedValuesGiveDefaults()
{
    QCOMPARE(app()->setting(QStringLiteral("neverWritten"), 42).toInt(), 42);
    // A default stands in for a missing key, not for a bad value: the stored text is returned, and
    // its conversion gives 0 with ok false, not the default 1.
    app()->setSetting(QStringLiteral("AutoReminderCount"), QStringLiteral("not a number"));
    bool ok = true;
    QCOMPARE(app()->setting(QStringLiteral("AutoReminderCount"), 1).toInt(&ok), 0);
    QVERIFY(!ok);
}

void TestApp::corruptSettingsFileIsSurvived()
{
    QTemporaryDir home;
    QDir().mkpath(home.path() + QStringLiteral("/.config/Zarvell"));
    QFile junk(home.path() + QStringLiteral("/.config/Zarvell/Strumbrella.conf"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // The length is passed because the data begins with a zero byte, at which a constructor
    // without a length would stop.
    junk.write(QByteArray("\x00\xff[Strumbrella\ncheckupdates\n=\x01\x02AutoReminderCount=@Variant(garbage)\n", 64));
    // Closing flushes the bytes, so the probe finds them on disk when it starts.
    junk.close();

    const auto report = runProbe(home.path());
    // "true" is the default the probe asks with. A crash would give an empty report and fail both
    // checks; for the count it is enough that a line was printed.
    QCOMPARE(report.value(QStringLiteral("checkupdates")), QStringLiteral("true"));
    QVERIFY(report.contains(QStringLiteral("count")));
}

// Compares each folder with its place below the temporary home. The media and document folders end
// in a slash, while the data location and the cache do not, which matters to code that appends a
// file name.
void TestApp::foldersFollowHomeAndStandardLocations()
{
    const QString home = QDir::homePath();
    QCOMPARE(home, TestSupport::temporaryHome());
    QCOMPARE(app()->homeFolder(false), home + QStringLiteral("/Strumbrella/"));
    QCOMPARE(app()->dataFolder(false), app()->homeFolder(false));
    QVERIFY(QFileInfo(app()->dataFolder(false)).isDir());

    struct Case { QString path; QString expected; };
    const QList<Case> cases = {
        {app()->documentsFolder(false), home + QStringLiteral("/Documents/Zarvell/Strumbrella/")},
        {app()->picturesFolder(false), home + QStringLiteral("/Pictures/Zarvell/Strumbrella/")},
        {app()->musicFolder(false), home + QStringLiteral("/Music/Zarvell/Strumbrella/")},
        {app()->moviesFolder(false), home + QStringLiteral("/Videos/Zarvell/Strumbrella/")},
        {app()->dataLocationFolder(false), home + QStringLiteral("/.local/share/Zarvell/Strumbrella")},
        {app()->cacheFolder(false), home + QStringLiteral("/.cache/Zarvell/Strumbrella")},
    };
    for (const Case& c : cases)
        QCOMPARE(c.path, c.expected);

    // The argument decides about creation: after the calls with false the music folder is still
    // absent, and the call with true makes it. This needs a home in which no earlier slot has
    // created it.
    QVERIFY(!QFileInfo::exists(app()->musicFolder(false)));
    QCOMPARE(app()->musicFolder(true), home + QStringLiteral("/Music/Zarvell/Strumbrella/"));
    QVERIFY(QFileInfo(app()->musicFolder(false)).isDir());
}

void TestApp::firstStartIsTrueOnlyInAnEmptyHome()
{
    // This test executable started with an empty HOME.
    QVERIFY(app()->isFirstStart());

    // A second home is needed, because this process has already written to its own. Both probe
    // runs share it, so the second finds what the first left behind.
    QTemporaryDir home;
    const auto first = runProbe(home.path());
    QCOMPARE(first.value(QStringLiteral("firstStart")), QStringLiteral("true"));
    QVERIFY(QFileInfo(home.path() + QStringLiteral("/Strumbrella")).isDir());
    // The first start wrote its folder, so the next one is not first, settings or not.
    const auto second = runProbe(home.path());
    QCOMPARE(second.value(QStringLiteral("firstStart")), QStringLiteral("false"));
}

void TestApp::lastFoldersKeepTheFileFolder()
{
    // Before anything is stored, the open folder falls back to the data folder, so no earlier slot
    // may set it.
    QCOMPARE(app()->lastOpenDir(), app()->dataFolder(false));
    QVERIFY(app()->lastSaveDir().endsWith(QLatin1Char('/')));
    app()->setLastOpenDir(QStringLiteral("/a/b/song.txt"));
    app()->setLastSaveDir(QStringLiteral("/c/d/e.zqsettings"));
    // The file name and the slash before it are dropped: "/a/b/song.txt" becomes "/a/b". The
    // fallback for saving, in contrast, ends in a slash.
    QCOMPARE(app()->lastOpenDir(), QStringLiteral("/a/b"));
    QCOMPARE(app()->lastSaveDir(), QStringLiteral("/c/d"));
}

void TestApp::resourcePathsAndLibraryPrefix()
{
    QCOMPARE(app()->resourcesPath(), QStringLiteral("Resources/"));
    QCOMPARE(app()->libraryResourcesPath(), QString());
    app()->setLibraryResourcesPath(QStringLiteral("libs/cpp/QMMusic/"));
    QCOMPARE(app()->libraryResourcesPath(), QStringLiteral("libs/cpp/QMMusic/"));
    app()->setLibraryResourcesPath(QString());
}

void TestApp::buildDateFromText_data()
{
    // The texts have the shape of the __DATE__ macro, which pads a one-digit day with a second
    // blank. Month names are matched with their case, and a rejected text gives an invalid date.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("padded day") << "Aug  4 2014" << QDate(2014, 8, 4);
    QTest::newRow("two-digit day") << "Dec 24 2014" << QDate(2014, 12, 24);
    QTest::newRow("January") << "Jan  1 2020" << QDate(2020, 1, 1);
    QTest::newRow("leap day") << "Feb 29 2024" << QDate(2024, 2, 29);
    QTest::newRow("no leap day") << "Feb 29 2023" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("unknown month") << "Foo 12 2014" << QDate();
    QTest::newRow("lower-case month") << "aug  4 2014" << QDate();
    QTest::newRow("day out of range") << "Aug 32 2014" << QDate();
    QTest::newRow("garbage") << "\x01\x02 ###" << QDate();
}

void TestApp::buildDateFromText()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    // Two invalid dates compare equal, so the rows for rejected texts need no check of their own.
    QCOMPARE(App::buildDateFromText(text), expected);
}

void TestApp::buildDateOfThisBuildIsValid()
{
    const QDate date = app()->buildDate();
    // The bounds catch a text that is misread as another, still valid date.
    QVERIFY(date.isValid());
    QVERIFY(date <= QDate::currentDate());
    QVERIFY(date.year() >= 2024);
}

void TestApp::buildDateAndBaseUpdateCheckReportOnTheDebugStream()
{
    // Expected messages are registered before the call that prints them, and Qt Test fails the
    // slot if one does not arrive. The month becomes a number, "Aug  4 2014" giving "8/4/2014",
    // while an unknown month stays as text.
    QTest::ignoreMessage(QtDebugMsg, "&&&BUILD: \"8/4/2014\"");
    QTest::ignoreMessage(QtDebugMsg, "&&&DATE: QDate(\"2014-08-04\")");
    QCOMPARE(App::buildDateFromText(QStringLiteral("Aug  4 2014")), QDate(2014, 8, 4));
    QTest::ignoreMessage(QtDebugMsg, "&&&BUILD: \"Foo/12/2014\"");
    QTest::ignoreMessage(QtDebugMsg, "&&&DATE: QDate(Invalid)");
    QVERIFY(!App::buildDateFromText(QStringLiteral("Foo 12 2014")).isValid());
    // The framework's own object has no update check to run.
    QTest::ignoreMessage(QtDebugMsg, "Not implemented");
    app()->slotCheckUpdate();
}

void TestApp::editionFollowsTheMarkerFile()
{
    // The framework's own object leaves the independent flag unset.
    QVERIFY(!app()->isIndependentEdition());
    QTemporaryDir folder;
    // The marker is looked up relative to the current directory, so the test moves into an empty
    // folder and later returns.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    QDir().mkpath(QStringLiteral("Resources"));
    // Both answers are kept and checked after the directory is restored, since a failing check
    // would leave the slot before that.
    const bool withoutMarker = App::isStoreEdition();
    QFile marker(QStringLiteral("Resources/independent"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    // The marker stays empty; its existence is what counts.
    marker.close();
    const bool withMarker = App::isStoreEdition();
    QDir::setCurrent(previous);
    QVERIFY(withoutMarker);
    QVERIFY(!withMarker);
}

void TestApp::screenHelpersUseTheDesktopSize_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<bool>("small");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<bool>("landscape");
    // The shorter side decides, whichever way the screen is turned: 479 is small and 480 is not. A
    // square screen is not landscape and so counts as portrait.
    QTest::newRow("800x479") << QSize(800, 479) << true << 479 << true;
    QTest::newRow("480x480") << QSize(480, 480) << false << 480 << false;
    QTest::newRow("479x800") << QSize(479, 800) << true << 479 << false;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << false << 1080 << true;
}

void TestApp::screenHelpersUseTheDesktopSize()
{
    QFETCH(QSize, desktop);
    QFETCH(bool, small);
    QFETCH(int, shortest);
    QFETCH(bool, landscape);
    TestSupport::ScreenSizeOverride override(desktop);
    QCOMPARE(App::isSmallScreen(), small);
    QCOMPARE(App::shortestScreenSide(), shortest);
    QCOMPARE(App::isLandscape(), landscape);
    QCOMPARE(App::isPortrait(), !landscape);
}

void TestApp::languageFolder_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("folder");
    // Both English codes give an empty folder name, while other codes are used whole with a slash
    // added, so "zh_CN" keeps its country part.
    QTest::newRow("en") << "en" << "";
    QTest::newRow("en_GB") << "en_GB" << "";
    QTest::newRow("de") << "de" << "de/";
    QTest::newRow("zh_CN") << "zh_CN" << "zh_CN/";
}

void TestApp::languageFolder()
{
    QFETCH(QString, code);
    QFETCH(QString, folder);
    const QString before = app()->language();
    app()->setLanguage(code);
    QCOMPARE(app()->languageFolder(), folder);
    app()->setLanguage(before);
}

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
STRUMBRELLA_TEST_MAIN(TestApp)
#include "tst_App.moc"
