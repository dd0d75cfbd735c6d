// The program's start: slide paths per language, moving to the resources folder, and what
// the set-up hands to the application object before the window shows.
#include "Application.h"
#include "MainPage.h"
#include "ProgramEntry.h"
#include "TestMain.h"

#include <QMWidgets/application/App.h>

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

// Notes what the application object already held when the window was restyled and shown,
// which is how the order of the start-up steps shows from outside.
class StepWatcher : public QObject
{
public:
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
        if (watched == m_window && event->type() == QEvent::StyleChange && !qApp->styleSheet().isEmpty()) {
            if (styleChanges++ == 0)
                hadMainWidgetAndSlidesWhenStyled = app->mainWidget() == m_window && app->helpSlides().size() == 8;
        }
        if (watched == m_window && event->type() == QEvent::Show)
            styledWhenShown = !qApp->styleSheet().isEmpty();
        return false;
    }

private:
    QWidget* m_window;
};

class TestProgramEntry : public QObject
{
    Q_OBJECT

private slots:
    void slidePathsFollowTheLanguage_data()
    {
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
        for (int i = 0; i < paths.size(); ++i)
            QCOMPARE(paths[i], QStringLiteral("Resources/SBSlide%1_%2.jpg").arg(i).arg(slideLanguage));
    }

    void workingFolderMovesOnlyWhenItLacksResources()
    {
        const QString before = QDir::currentPath();
        QTemporaryDir program;
        QTemporaryDir elsewhere;
        QVERIFY(QDir(program.path()).mkdir(QStringLiteral("Resources")));
        const QString executable = program.filePath(QStringLiteral("strumbrella"));

        QDir::setCurrent(elsewhere.path());
        moveToResourcesFolder(executable);
        QCOMPARE(QDir::currentPath(), QDir(program.path()).canonicalPath());

        // A working folder with resources of its own is kept.
        QVERIFY(QDir(elsewhere.path()).mkdir(QStringLiteral("Resources")));
        QDir::setCurrent(elsewhere.path());
        moveToResourcesFolder(executable);
        QCOMPARE(QDir::currentPath(), QDir(elsewhere.path()).canonicalPath());

        // A program folder without resources changes nothing.
        QTemporaryDir bare;
        QDir::setCurrent(bare.path());
        moveToResourcesFolder(elsewhere.filePath(QStringLiteral("nothing/strumbrella")));
        QCOMPARE(QDir::currentPath(), QDir(bare.path()).canonicalPath());
        QDir::setCurrent(before);
    }

    void setUpHandsEverythingToTheApplication()
    {
        QMWidgets::App* app = QMWidgets::App::instance();
        app->setSetting(QStringLiteral("NeverShowItAgain"), true);
        app->setSetting(QStringLiteral("AutoReminder"), false);
        app->language();  // the first call settles the language from the system
        app->setLanguage(QStringLiteral("ru"));

        prepareApplication();
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.3"));
        QVERIFY(!QCoreApplication::organizationDomain().isEmpty());
        QCOMPARE(app->libraryResourcesPath(), QStringLiteral("libs/cpp/QMMusic/"));

        MainPage window(nullptr);
        StepWatcher steps(&window);
        presentMainWindow(&window);
        QVERIFY(steps.styleChanges > 0);
        QVERIFY(steps.hadMainWidgetAndSlidesWhenStyled);
        QVERIFY(steps.styledWhenShown);
        QCOMPARE(window.windowTitle(), QStringLiteral("Strumbrella"));
        QCOMPARE(app->mainWidget(), &window);
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("MainWidgetBlender")));
        QCOMPARE(app->helpSlides().value(3), QStringLiteral("Resources/SBSlide3_ru.jpg"));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("QPushButton#PlayButton")));
        QVERIFY(!qApp->styleSheet().contains(QStringLiteral("<!")));
        QVERIFY(window.isVisible());
        qApp->setStyleSheet(QString());
    }
};

STRUMBRELLA_TEST_MAIN_WITH_APP(Application, TestProgramEntry)
#include "tst_ProgramEntry.moc"
