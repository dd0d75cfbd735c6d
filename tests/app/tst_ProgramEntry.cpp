// The program's start: slide paths per language, moving to the resources folder, and what
// the set-up hands to the application object before the window shows.
#include "Application.h"
#include "MainPage.h"
#include "ProgramEntry.h"
#include "TestMain.h"

#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMultiMedia/engine/MixerOutput.h>
#include <QMWidgets/application/App.h>

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

// Notes what the application object already held when the window was restyled and shown,
// which is how the order of the start-up steps shows from outside.
class StepWatcher : public QObject
{
public:
    // The watcher must exist before the window is presented, as it sees only events sent after it
    // is installed. It keeps the pointer just to recognise the window.
    explicit StepWatcher(QWidget* window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }

    bool hadMainWidgetAndSlidesWhenStyled = false;
    bool styledWhenShown = false;
    int styleChanges = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QMWidgets::App* app = QMWidgets::App::instance();
        // A style change while the application has no sheet does not count, so a change from
        // another cause cannot pass for the start-up step.
        if (watched == m_window && event->type() == QEvent::StyleChange && !qApp->styleSheet().isEmpty()) {
            // Only the first restyling takes the snapshot: a main widget or slides set afterwards
            // cannot turn a wrong order into a pass.
            if (styleChanges++ == 0)
                hadMainWidgetAndSlidesWhenStyled = app->mainWidget() == m_window && app->helpSlides().size() == 8;
        }
        if (watched == m_window && event->type() == QEvent::Show)
            styledWhenShown = !qApp->styleSheet().isEmpty();
        // Returning false lets the event go on to the window, so watching does not alter the
        // start-up.
        return false;
    }

private:
    QWidget* m_window;
};

// A sound output that only notes whether it was got ready.
class ReadiedOutput : public QMMultiMedia::MixerOutput
{
public:
    // The audio engine takes ownership of the output, so the test keeps a flag of its own and
    // hands in the address. The flag has to outlive the call to prepare.
    explicit ReadiedOutput(bool* prepared) : m_prepared(prepared) {}
    void prepare() override { *m_prepared = true; }
    void wake(QMMultiMedia::AudioMixer&) override {}

private:
    bool* m_prepared;
};

class TestProgramEntry : public QObject
{
    Q_OBJECT

private slots:
    void slidePathsFollowTheLanguage_data()
    {
        // The first column is what the program is asked for, the second the suffix expected in the
        // file names.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("slideLanguage");
        QTest::newRow("english") << "en" << "en";
        QTest::newRow("german") << "de" << "de";
        QTest::newRow("russian") << "ru" << "ru";
        QTest::newRow("french falls back") << "fr" << "en";
        QTest::newRow("upper case is another language") << "EN" << "en";
        QTest::newRow("empty") << "" << "en";
    }
    void slidePathsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, slideLanguage);
        const QStringList paths = helpSlidePaths(QStringLiteral("Resources/"), language);
        QCOMPARE(paths.size(), 8);
        // The slides count from 0, so "fr" expects Resources/SBSlide0_en.jpg as its first path and
        // Resources/SBSlide7_en.jpg as its last.
        for (int i = 0; i < paths.size(); ++i)
            QCOMPARE(paths[i], QStringLiteral("Resources/SBSlide%1_%2.jpg").arg(i).arg(slideLanguage));
    }

    void workingFolderMovesOnlyWhenItLacksResources_data()
    {
        // Folders below one temporary root; work starts in "elsewhere".
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QStringList>("resourceFolders");
        QTest::addColumn<QString>("expectedFolder");
        QTest::newRow("beside the program") << "build/bin" << QStringList{"build/bin/Resources"} << "build/bin";
        // The data folder is found relative to the program: from usr/bin one step up and then
        // share/strumbrella.
        QTest::newRow("installed data folder") << "usr/bin" << QStringList{"usr/share/strumbrella/Resources"}
                                               << "usr/share/strumbrella";
        QTest::newRow("beside the program comes first")
            << "usr/bin" << QStringList{"usr/bin/Resources", "usr/share/strumbrella/Resources"} << "usr/bin";
        QTest::newRow("working folder with its own is kept")
            << "usr/bin" << QStringList{"usr/bin/Resources", "elsewhere/Resources"} << "elsewhere";
        // A Resources folder under another name in usr/share is not taken, so work stays in
        // "elsewhere".
        QTest::newRow("nowhere changes nothing") << "usr/bin" << QStringList{"usr/share/other/Resources"}
                                                 << "elsewhere";
    }

    void workingFolderMovesOnlyWhenItLacksResources()
    {
        QFETCH(QString, programFolder);
        QFETCH(QStringList, resourceFolders);
        QFETCH(QString, expectedFolder);
        const QString before = QDir::currentPath();
        QTemporaryDir root;
        const QDir rootDir(root.path());
        // The program's folder and "elsewhere" are made in every row, since a row may list
        // resources in neither. mkpath also succeeds for a folder that is already there.
        for (const QString& folder : resourceFolders + QStringList{programFolder, QStringLiteral("elsewhere")})
            QVERIFY(rootDir.mkpath(folder));
        QDir::setCurrent(rootDir.filePath(QStringLiteral("elsewhere")));
        // The function takes the path of the program file, not of its folder. The file itself is
        // never created here.
        moveToResourcesFolder(rootDir.filePath(programFolder + QStringLiteral("/strumbrella")));
        const QString arrived = QDir::currentPath();
        // The old folder is restored before the comparison, because a failing QCOMPARE leaves the
        // function at once and the temporary root is deleted on return.
        QDir::setCurrent(before);
        // The expected path is made canonical because the system reports the current folder with
        // symbolic links resolved, and the temporary root may lie behind one.
        QCOMPARE(arrived, QDir(rootDir.filePath(expectedFolder)).canonicalPath());
    }

    void setUpHandsEverythingToTheApplication()
    {
        QMWidgets::App* app = QMWidgets::App::instance();
        app->setSetting(QStringLiteral("NeverShowItAgain"), true);
        app->setSetting(QStringLiteral("AutoReminder"), false);
        app->language();  // the first call settles the language from the system
        // Russian has slides of its own, so the "_ru" path checked below cannot come from the
        // fallback to English.
        app->setLanguage(QStringLiteral("ru"));

        prepareApplication();
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.3"));
        QVERIFY(!QCoreApplication::organizationDomain().isEmpty());
        QCOMPARE(app->libraryResourcesPath(), QStringLiteral("libs/cpp/QMMusic/"));

        // The first chord finds the sound stream made.
        bool outputPrepared = false;
        // The output is exchanged before the window is presented, so that presenting it readies
        // this one and no real sound device.
        QMMultiMedia::AudioEngine::instance()->setOutput(std::make_unique<ReadiedOutput>(&outputPrepared));
        MainPage window(nullptr);
        StepWatcher steps(&window);
        presentMainWindow(&window);
        QVERIFY(outputPrepared);
        TestSupport::silenceSoundEngine();
        QVERIFY(steps.styleChanges > 0);
        QVERIFY(steps.hadMainWidgetAndSlidesWhenStyled);
        QVERIFY(steps.styledWhenShown);
        QCOMPARE(window.windowTitle(), QStringLiteral("Strumbrella"));
        QCOMPARE(app->mainWidget(), &window);
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("MainWidgetBlender")));
        // value(3) gives an empty string when the list is too short, so a missing slide fails the
        // comparison instead of stopping the program.
        QCOMPARE(app->helpSlides().value(3), QStringLiteral("Resources/SBSlide3_ru.jpg"));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("QPushButton#PlayButton")));
        QVERIFY(!qApp->styleSheet().contains(QStringLiteral("<!")));
        QVERIFY(window.isVisible());
        // The sheet belongs to the whole application and would otherwise style the widgets of
        // whatever runs next.
        qApp->setStyleSheet(QString());
    }
};

STRUMBRELLA_TEST_MAIN_WITH_APP(Application, TestProgramEntry)
#include "tst_ProgramEntry.moc"
