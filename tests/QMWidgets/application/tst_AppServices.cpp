/*
 * Exercises the application object, its static helpers and the free widget functions against real
 * Qt widgets, files and settings, and checks what each call leaves behind. The tests share one
 * application object and one process, so a test that swaps the main widget, the message handler or
 * the organization domain puts it back before it ends. Rows for a data-driven test come from the
 * function of the same name with the _data suffix, and QFETCH reads them by column name. The
 * helpers at the top record delivered events, read and write small files, find the overlay label
 * and make writes fail on demand.
 */
#include <TestMain.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QDial>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <sys/resource.h>

#include <csignal>
#include <memory>

using QMWidgets::App;

namespace {

// Records the mouse events and the application events it receives.
class EventProbe : public QWidget
{
    Q_OBJECT
public:
    // Holds copies of the event's values, because Qt deletes a posted event after delivery and a
    // kept pointer would dangle.
    struct Press
    {
        QEvent::Type type;
        QPoint position;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
    };
    QList<Press> presses;
    QList<QEvent::Type> appEvents;

protected:
    // Returning true ends the handling here, so QWidget's own press and release code does not run.
    // Events of other types take the normal widget path.
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            presses.append({event->type(), mouse->pos(), mouse->button(), mouse->buttons(), mouse->modifiers()});
            return true;
        }
        case QEvent::ApplicationActivate:
        case QEvent::ApplicationDeactivate:
            appEvents.append(event->type());
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

// A class name nothing else in the process uses.
class LookupProbe : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// A file that cannot be opened and an empty file both give an empty array, so only a comparison
// with non-empty content shows that the file is there.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so a second call replaces the old content; the copy test uses this to
// change its source. The folder must exist already, since QFile does not create it.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives null when the widget has no such label. The search stops at direct children, so a label
// deeper in the tree does not count as this widget's overlay.
QLabel* overlayOf(QWidget* widget)
{
    return widget->findChild<QLabel*>(QStringLiteral("MainWidgetBlender"), Qt::FindDirectChildrenOnly);
}

// Writes fail once a file would grow past the limit, as on a full disk.
class FileSizeLimit
{
public:
    // The signal is ignored before the limit drops: by default SIGXFSZ ends the process, whereas
    // an ignored one lets the write return an error. The limit covers every file the process
    // writes, so an instance should live just around the call under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        // Lowers only the soft limit. The hard limit stays as it was, so an unprivileged process
        // can raise the soft one again in the destructor.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undoes the constructor in reverse order. With the handler restored first, a write in between
    // could still hit the low limit and kill the process.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

}  // namespace

class TestAppServices : public QObject
{
    Q_OBJECT

private slots:
    void overlayIsAHiddenChildOfTheMainWidget();
    void overlayFollowsBlendOnAndOff();
    void overlayFollowsTheActiveWindow();
    void overlayServicesSurviveAMissingMainWidget();
    void activationSignalsAndDelivery();
    void logLine_data();
    void logLine();
    void logHandlerAppendsToProtocolLog();
    void silentHandlerWritesNothing();
    void copyFileToFolder_data();
    void copyFileToFolder();
    void copyFailsWithoutLeavingAPartialCopy();
    void copyToHomeFolder();
    void autoUpdateFollowsTheMarkerFile();
    void applicationIdentifier_data();
    void applicationIdentifier();
    void clickPoint_data();
    void clickPoint();
    void postedClickReachesTheWidget();
    void postedClickPressesAButton();
    void postOperationsIgnoreANullWidget();
    void isDescendant_data();
    void isDescendant();
    void findWidget();
    void buttonStyles();
    void nameAndToolTip();
    void opacityFromSettings_data();
    void opacityFromSettings();
    void contextMenuOpacityReachesEveryMenu();
    void grabDesktopPicturesThePrimaryScreen();

private:
    App* app() const { return App::instance(); }
    QTemporaryDir m_dir;
};

void TestAppServices::overlayIsAHiddenChildOfTheMainWidget()
{
    QWidget main;
    app()->setMainWidget(&main);
    QCOMPARE(app()->mainWidget(), &main);
    QLabel* overlay = overlayOf(&main);
    QVERIFY(overlay);
    // The pointer the application hands out and the label found by name must be the same object.
    QCOMPARE(static_cast<QLabel*>(app()->blender()), overlay);
    // The label is a subclass with its own meta-object, which the search for a plain QLabel
    // accepts as well.
    QCOMPARE(overlay->metaObject()->className(), "QMWidgets::BlenderWidget");
    QVERIFY(overlay->isHidden());
    QCOMPARE(overlay->pos(), QPoint(0, 0));

    // A second call makes a fresh overlay; the first one stays a hidden child of its widget.
    QWidget second;
    app()->setMainWidget(&second);
    QVERIFY(overlayOf(&second));
    QVERIFY(overlayOf(&second) != overlay);
    QCOMPARE(overlayOf(&main), overlay);
    QVERIFY(overlay->isHidden());
    // Switching on now concerns the overlay of the second widget; the one on the first widget must
    // not come back.
    app()->slotSetBlendMainWidget(true);
    QVERIFY(overlay->isHidden());
    // Both widgets live on the stack, so the application lets go of them before they are destroyed
    // and the next test starts without a main widget.
    app()->setMainWidget(nullptr);
}

void TestAppServices::overlayFollowsBlendOnAndOff()
{
    QWidget main;
    auto* layout = new QVBoxLayout(&main);
    auto* content = new QPushButton(QStringLiteral("content"));
    layout->addWidget(content);
    main.resize(320, 240);
    app()->setMainWidget(&main);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Resized after the overlay was made, so the size check below proves that the overlay takes
    // its size when it is switched on: 300 by 200, not the earlier 320 by 240.
    main.resize(300, 200);
    const QPoint centre(150, 100);
    // childAt() skips hidden children, so the button is found although the overlay already exists
    // at the same place.
    QCOMPARE(main.childAt(centre), content);

    app()->slotSetBlendMainWidget(true);
    QLabel* overlay = overlayOf(&main);
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->size(), QSize(300, 200));
    // Being visible is not enough: the overlay has to lie above the button in the stacking order,
    // or childAt() would still return the button.
    QCOMPARE(main.childAt(centre), static_cast<QWidget*>(overlay));

    app()->slotSetBlendMainWidget(false);
    QVERIFY(overlay->isHidden());
    QCOMPARE(main.childAt(centre), content);
    app()->setMainWidget(nullptr);
}

void TestAppServices::overlayFollowsTheActiveWindow()
{
    QWidget main;
    QWidget other;
    main.resize(200, 100);
    app()->setMainWidget(&main);
    main.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    QApplication::setActiveWindow(&other);
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    // Called directly with two null widgets, so the outcome can depend only on which window is
    // active. Another active window shows the overlay and the main window hides it.
    app()->slotFocusChanged(nullptr, nullptr);
    QVERIFY(overlayOf(&main)->isVisible());
    QCOMPARE(overlayOf(&main)->size(), QSize(200, 100));

    QApplication::setActiveWindow(&main);
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    app()->slotFocusChanged(nullptr, nullptr);
    QVERIFY(overlayOf(&main)->isHidden());
    app()->setMainWidget(nullptr);
}

void TestAppServices::overlayServicesSurviveAMissingMainWidget()
{
    // With no main widget there is no overlay either, and both slots have to return without
    // touching one.
    app()->setMainWidget(nullptr);
    QVERIFY(!app()->mainWidget());
    QVERIFY(!app()->blender());
    app()->slotSetBlendMainWidget(true);
    app()->slotFocusChanged(nullptr, nullptr);

    // The main window may die first; the services must not reach for it afterwards.
    auto* main = new QWidget;
    app()->setMainWidget(main);
    // The overlay is a child of the main widget and dies with it, so both pointers must read null
    // afterwards although setMainWidget() was not called again.
    delete main;
    QVERIFY(!app()->mainWidget());
    QVERIFY(!app()->blender());
    app()->slotSetBlendMainWidget(true);
    app()->slotSetBlendMainWidget(false);
    app()->slotFocusChanged(nullptr, nullptr);
}

void TestAppServices::activationSignalsAndDelivery()
{
    EventProbe receiver;
    QStringList order;
    // The lambdas capture locals by reference while the application outlives this function.
    // Destroying the context cuts the connections, and because it is declared after the list, it
    // goes first.
    QObject context;
    connect(app(), &App::applicationActivated, &context, [&] {
        order << QStringLiteral("activated");
        // The state has to change before the signal goes out, so a slot that asks during the
        // signal already gets the new answer.
        QVERIFY(!app()->isInactive());
    });
    connect(app(), &App::applicationDeactivated, &context, [&] {
        order << QStringLiteral("deactivated");
        QVERIFY(app()->isInactive());
    });

    QEvent deactivate(QEvent::ApplicationDeactivate);
    // The event goes to a plain widget, not to the application object, yet the application must
    // notice it. sendEvent() delivers at once, so the state can be checked on the next line.
    QCoreApplication::sendEvent(&receiver, &deactivate);
    QVERIFY(app()->isInactive());
    QEvent activate(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(&receiver, &activate);
    QVERIFY(!app()->isInactive());

    QCOMPARE(order, QStringList({QStringLiteral("deactivated"), QStringLiteral("activated")}));
    // Noticing the events must not swallow them: the receiver gets both, in the order they were
    // sent.
    QCOMPARE(receiver.appEvents, QList<QEvent::Type>({QEvent::ApplicationDeactivate, QEvent::ApplicationActivate}));
}

// A line is built from the time stamp, the kind of message, the text and the source file. The row
// without a file keeps the comma and the space, and the info row expects an empty string.
void TestAppServices::logLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("line");
    QTest::newRow("warning") << int(QtWarningMsg) << QByteArray("a") << "03.03.14-14:05 Warning: x, a";
    QTest::newRow("debug") << int(QtDebugMsg) << QByteArray("a") << "03.03.14-14:05 Debug: x, a";
    QTest::newRow("critical") << int(QtCriticalMsg) << QByteArray("src/b.cpp") << "03.03.14-14:05 Critical: x, src/b.cpp";
    QTest::newRow("fatal") << int(QtFatalMsg) << QByteArray("a") << "03.03.14-14:05 Fatal: x, a";
    QTest::newRow("no source file") << int(QtWarningMsg) << QByteArray() << "03.03.14-14:05 Warning: x, ";
    QTest::newRow("info writes nothing") << int(QtInfoMsg) << QByteArray("a") << QString();
}

void TestAppServices::logLine()
{
    QFETCH(int, type);
    QFETCH(QByteArray, file);
    QFETCH(QString, line);
    // A null array becomes a null file pointer, as in a message logged without source information.
    // The context keeps the pointer without copying the text, so the array must outlive it.
    const QMessageLogContext context(file.isNull() ? nullptr : file.constData(), 12, "f()", "default");
    // The 59 seconds are cut off, not rounded: 14:05:59 is expected as 14:05.
    const QDateTime when(QDate(2014, 3, 3), QTime(14, 5, 59));
    QCOMPARE(App::logLine(when, QtMsgType(type), context, QStringLiteral("x")), line);
}

void TestAppServices::logHandlerAppendsToProtocolLog()
{
    const QString logPath = app()->homeFolder(false) + QStringLiteral("protocol.log");
    QFile::remove(logPath);
    // Existing content shows that the handler appends; one that truncated the file would lose this
    // line.
    QVERIFY(writeFile(logPath, "earlier line\n"));

    // Passing null returns the handler in force, here the one the test framework relies on. It
    // goes back before the first check, because a failed check returns from the function at once
    // and has to be reported through it.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    App::installLogMessageHandler();
    // Built by hand so that file name and line are fixed. The usual logging macros may leave them
    // out, depending on how the code is compiled.
    QMessageLogger("src/first.cpp", 3, "f()").warning("first %d", 1);
    QMessageLogger("second.cpp", 4, "g()").debug("second");
    QMessageLogger("third.cpp", 5, "h()").info("not logged");
    qInstallMessageHandler(testHandler);

    const QStringList lines = QString::fromUtf8(readFile(logPath)).split(QLatin1Char('\n'));
    // Four pieces: the earlier line, the warning, the debug line, and the empty rest after the
    // last line break. The info message adds none.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("earlier line"));
    // The clock is not under the test's control, so only the shape of the stamp is checked.
    const QRegularExpression stamp(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d-\\d\\d:\\d\\d "));
    QVERIFY2(lines.at(1).contains(stamp), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(1).endsWith(QStringLiteral(" Warning: first 1, src/first.cpp")),
             qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).contains(stamp), qPrintable(lines.at(2)));
    QVERIFY2(lines.at(2).endsWith(QStringLiteral(" Debug: second, second.cpp")),
             qPrintable(lines.at(2)));
    QCOMPARE(lines.at(3), QString());
}

void TestAppServices::silentHandlerWritesNothing()
{
    const QString logPath = app()->homeFolder(false) + QStringLiteral("protocol.log");
    // A log left by an earlier test would make the final check fail, so it is removed first.
    QFile::remove(logPath);
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    App::installSilentMessageHandler();
    qWarning("dropped");
    qCritical("dropped too");
    qInstallMessageHandler(testHandler);
    QVERIFY(!QFile::exists(logPath));
}

// An empty name means the source's own file name. The last row names three folder levels that do
// not exist yet and have to be created on the way.
void TestAppServices::copyFileToFolder_data()
{
    QTest::addColumn<QString>("subFolder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedName");
    QTest::newRow("source's own name") << "plain" << QString() << "source.txt";
    QTest::newRow("given name") << "named" << "copy.bin" << "copy.bin";
    QTest::newRow("missing parents are made") << "a/b/c" << QString() << "source.txt";
}

void TestAppServices::copyFileToFolder()
{
    QFETCH(QString, subFolder);
    QFETCH(QString, name);
    QFETCH(QString, expectedName);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.txt"));
    QVERIFY(writeFile(source, "chord data"));
    const QString folder = dir.filePath(subFolder);

    QVERIFY(App::copyFileToFolder(source, folder, name));
    const QString target = folder + QLatin1Char('/') + expectedName;
    QCOMPARE(readFile(target), QByteArray("chord data"));

    // Called again: success, and the existing copy is never overwritten.
    QVERIFY(writeFile(source, "changed"));
    // The source now reads "changed", so getting the old text back below shows that the call
    // succeeded without writing.
    QVERIFY(App::copyFileToFolder(source, folder, name));
    QCOMPARE(readFile(target), QByteArray("chord data"));
}

void TestAppServices::copyFailsWithoutLeavingAPartialCopy()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("big.bin"));
    // 262144 bytes against the limit of 4096 further down, so the copy breaks off after it has
    // begun rather than before the first byte.
    QVERIFY(writeFile(source, QByteArray(256 * 1024, 'x')));

    // A missing source.
    QVERIFY(!App::copyFileToFolder(dir.filePath(QStringLiteral("absent.bin")), dir.filePath(QStringLiteral("out")),
                                   QString()));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out/absent.bin"))));

    // A folder that cannot be made, because a plain file stands in its way.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QVERIFY(writeFile(blocker, "file"));
    QVERIFY(!App::copyFileToFolder(source, blocker + QStringLiteral("/sub"), QString()));

    // A disk that fills up in the middle of the copy.
    const QString folder = dir.filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(folder));
    bool copied = true;
    {
        // The inner block ends the limit before the result is checked, so the test's own output is
        // not written under it.
        FileSizeLimit limit(4096);
        copied = App::copyFileToFolder(source, folder, QString());
    }
    QVERIFY(!copied);
    // An existing target counts as done, so a truncated file left here would be taken for a
    // finished copy by later calls and would never be completed.
    QVERIFY2(!QFile::exists(folder + QStringLiteral("/big.bin")), "a truncated copy was left behind");

    // With room again, the copy is made whole.
    QVERIFY(App::copyFileToFolder(source, folder, QString()));
    QCOMPARE(readFile(folder + QStringLiteral("/big.bin")).size(), 256 * 1024);
}

void TestAppServices::copyToHomeFolder()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("tune.txt"));
    QVERIFY(writeFile(source, "tune"));
    // The folder goes with everything in it, so the copy has to create it again.
    QDir(app()->homeFolder(false)).removeRecursively();

    QVERIFY(app()->copyFileToHomeFolder(source, QStringLiteral("kept.txt")));
    QCOMPARE(readFile(QDir::homePath() + QStringLiteral("/Strumbrella/kept.txt")), QByteArray("tune"));
}

void TestAppServices::autoUpdateFollowsTheMarkerFile()
{
    // The name is relative and therefore looked up in the working directory. The marker must be
    // absent at the start, or the first answer would mean nothing.
    QVERIFY(!QFile::exists(QStringLiteral("noautoupdate")));
    QVERIFY(App::isAutoUpdateAllowed());
    QVERIFY(writeFile(QStringLiteral("noautoupdate"), QByteArray()));
    // The answer is kept and the marker removed before the check, so a failure does not leave the
    // marker behind for later runs. The file is empty: its presence alone decides.
    const bool allowed = App::isAutoUpdateAllowed();
    QFile::remove(QStringLiteral("noautoupdate"));
    QVERIFY(!allowed);
}

// The last part of the domain comes first, then its first part, then the application name; parts
// between them are dropped. With a single part, that part is both last and first and so appears
// twice.
void TestAppServices::applicationIdentifier_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("two parts") << "zarvell.com" << "com.zarvell.Strumbrella";
    QTest::newRow("middle parts unused") << "www.zarvell.com" << "com.www.Strumbrella";
    QTest::newRow("one part") << "zarvell" << "zarvell.zarvell.Strumbrella";
    QTest::newRow("empty") << "" << "..Strumbrella";
}

void TestAppServices::applicationIdentifier()
{
    QFETCH(QString, domain);
    QFETCH(QString, identifier);
    const QString previous = QCoreApplication::organizationDomain();
    QCoreApplication::setOrganizationDomain(domain);
    const QString result = app()->applicationIdentifier();
    // The domain is process-wide, so it is restored before the comparison, which would leave the
    // function on failure.
    QCoreApplication::setOrganizationDomain(previous);
    QCOMPARE(result, identifier);
}

// A negative coordinate stands for half the size in that direction, and any negative value will
// do: -3 acts like -1. Zero is a real position and stays.
void TestAppServices::clickPoint_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QPoint>("point");
    QTest::newRow("x from the width") << -1 << 5 << QPoint(50, 5);
    QTest::newRow("y from the height") << 7 << -3 << QPoint(7, 20);
    QTest::newRow("centre") << -1 << -1 << QPoint(50, 20);
    QTest::newRow("as given") << 0 << 0 << QPoint(0, 0);
}

void TestAppServices::clickPoint()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QPoint, point);
    QWidget widget;
    // Odd sizes show the rounding: 101 / 2 gives 50 and 41 / 2 gives 20.
    widget.resize(101, 41);
    QCOMPARE(App::clickPoint(&widget, x, y), point);
}

void TestAppServices::postedClickReachesTheWidget()
{
    EventProbe probe;
    probe.resize(101, 41);
    // One click makes two events, a press and a release, and the next call adds a third. The probe
    // is not shown, which is no obstacle, since posted events go straight to their receiver.
    App::postClick(&probe, -1, -1, Qt::RightButton, Qt::RightButton | Qt::LeftButton);
    App::postMousePress(&probe, 3, 4, Qt::MiddleButton, Qt::MiddleButton);
    QVERIFY(probe.presses.isEmpty());  // posted, not sent
    QTRY_COMPARE(probe.presses.size(), 3);

    // Posted events of equal priority arrive in posting order, so the index tells which call each
    // entry came from.
    const auto& press = probe.presses.at(0);
    QCOMPARE(press.type, QEvent::MouseButtonPress);
    QCOMPARE(press.position, QPoint(50, 20));
    QCOMPARE(press.button, Qt::RightButton);
    QCOMPARE(press.buttons, Qt::RightButton | Qt::LeftButton);
    QCOMPARE(press.modifiers, Qt::NoModifier);
    const auto& release = probe.presses.at(1);
    QCOMPARE(release.type, QEvent::MouseButtonRelease);
    QCOMPARE(release.position, QPoint(50, 20));
    QCOMPARE(release.button, Qt::RightButton);
    QCOMPARE(probe.presses.at(2).position, QPoint(3, 4));
    QCOMPARE(probe.presses.at(2).button, Qt::MiddleButton);
}

void TestAppServices::postedClickPressesAButton()
{
    QPushButton button(QStringLiteral("press me"));
    button.resize(120, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &QPushButton::clicked);
    // The computed point is (60, 20), inside the button. A QPushButton reports a click only when
    // press and release both fall within it.
    App::postClick(&button, -1, -1, Qt::LeftButton, Qt::LeftButton);
    QTRY_COMPARE(clicked.count(), 1);
}

void TestAppServices::postOperationsIgnoreANullWidget()
{
    App::postClick(nullptr, 1, 1, Qt::LeftButton, Qt::LeftButton);
    App::postMousePress(nullptr, 1, 1, Qt::LeftButton, Qt::LeftButton);
    App::postMouseRelease(nullptr, 1, 1, Qt::LeftButton, Qt::NoButton);
    // A null widget counts as having no size, so -1 becomes 0, while the given 4 is kept.
    QCOMPARE(App::clickPoint(nullptr, -1, 4), QPoint(0, 4));
    // Runs the event queue, so anything posted by the calls above would be delivered here.
    QCoreApplication::processEvents();
}

// The relation is strict and one-way: an object is not its own descendant, and a parent is not a
// descendant of its child. Depth does not matter.
void TestAppServices::isDescendant_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("ancestor");
    QTest::addColumn<bool>("result");
    QTest::newRow("child") << "child" << "root" << true;
    QTest::newRow("grandchild") << "grandchild" << "root" << true;
    QTest::newRow("itself") << "root" << "root" << false;
    QTest::newRow("parent of the ancestor") << "root" << "child" << false;
    QTest::newRow("sibling") << "sibling" << "child" << false;
    QTest::newRow("unrelated") << "stranger" << "root" << false;
    QTest::newRow("null object") << "" << "root" << false;
    QTest::newRow("null ancestor") << "child" << "" << false;
}

void TestAppServices::isDescendant()
{
    QFETCH(QString, object);
    QFETCH(QString, ancestor);
    QFETCH(bool, result);
    QObject root;
    auto* child = new QObject(&root);
    auto* grandchild = new QObject(child);
    auto* sibling = new QObject(&root);
    QObject stranger;
    const QHash<QString, QObject*> objects = {{QStringLiteral("root"), &root},
                                              {QStringLiteral("child"), child},
                                              {QStringLiteral("grandchild"), grandchild},
                                              {QStringLiteral("sibling"), sibling},
                                              {QStringLiteral("stranger"), &stranger}};
    // QHash::value() returns a null pointer for a name that is not in the table, which is how the
    // two null rows get their argument.
    QCOMPARE(App::isDescendant(objects.value(object), objects.value(ancestor)), result);
}

void TestAppServices::findWidget()
{
    QCOMPARE(App::findWidget(QStringLiteral("LookupProbe")), nullptr);

    // Found among the descendants of a top-level widget.
    QWidget window;
    auto* frame = new QFrame(&window);
    auto* inner = new LookupProbe(frame);
    // The probe sits two levels below the window, so looking at direct children alone would miss
    // it.
    QCOMPARE(App::findWidget(QStringLiteral("LookupProbe")), static_cast<QWidget*>(inner));
    // Class names are compared with case.
    QCOMPARE(App::findWidget(QStringLiteral("lookupprobe")), nullptr);
    QCOMPARE(App::findWidget(QStringLiteral("QDial")), nullptr);

    // A top-level widget of that class ends the walk as soon as it is met, so with one
    // top-level probe and no other nested one the top-level one is found.
    delete inner;
    LookupProbe topLevel;
    QCOMPARE(App::findWidget(QStringLiteral("LookupProbe")), static_cast<QWidget*>(&topLevel));

    // The first matching descendant in the widget's own order.
    QWidget second;
    // Children are kept in creation order, so the dial made first has to be the one returned.
    auto* firstDial = new QDial(&second);
    new QDial(&second);
    QCOMPARE(App::findWidget(QStringLiteral("QDial")), static_cast<QWidget*>(firstDial));
}

void TestAppServices::buttonStyles()
{
    QPushButton push;
    QMWidgets::styleAsPushButton(&push);
    // The unnamed button is given a name here, whereas the square button below keeps the one it
    // already had.
    QCOMPARE(push.objectName(), QStringLiteral("PushButton"));
    QVERIFY(push.isFlat());
    QCOMPARE(push.minimumHeight(), 32);

    QPushButton square;
    square.setObjectName(QStringLiteral("Kept"));
    QMWidgets::styleAsSquareButton(&square);
    QCOMPARE(square.objectName(), QStringLiteral("Kept"));
    QVERIFY(square.isFlat());
    QCOMPARE(square.minimumSize(), QSize(32, 32));
    // Equal minimum and maximum sizes fix the button at 32 by 32, whatever a layout would offer.
    QCOMPARE(square.maximumSize(), QSize(32, 32));
}

void TestAppServices::nameAndToolTip()
{
    QWidget widget;
    QMWidgets::setNameAndToolTip(&widget, QStringLiteral("First"), QStringLiteral("Tip"));
    QCOMPARE(widget.objectName(), QStringLiteral("First"));
    QCOMPARE(widget.toolTip(), QStringLiteral("Tip"));
    // An empty tip leaves the old tool tip in place, while the name is replaced.
    QMWidgets::setNameAndToolTip(&widget, QStringLiteral("Second"), QString());
    QCOMPARE(widget.objectName(), QStringLiteral("Second"));
    QCOMPARE(widget.toolTip(), QStringLiteral("Tip"));
}

// The stored number is a transparency. The opacity is 1 - (value - 30) / 100, held between 0 and
// 1: 80 gives 0.5, and 140 would give -0.1 and becomes 0. A missing value counts as 35, and text
// is read as a number.
void TestAppServices::opacityFromSettings_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("opacity");
    QTest::newRow("default 35") << QVariant() << 0.95;
    QTest::newRow("80") << QVariant(80) << 0.5;
    QTest::newRow("30 is opaque") << QVariant(30) << 1.0;
    QTest::newRow("below 30 stays opaque") << QVariant(0) << 1.0;
    QTest::newRow("130 and more is invisible") << QVariant(140) << 0.0;
    QTest::newRow("text") << QVariant(QStringLiteral("55")) << 0.75;
}

void TestAppServices::opacityFromSettings()
{
    QFETCH(QVariant, stored);
    QFETCH(double, opacity);
    const QStringList keys = {QStringLiteral("TransparencyParameters/ChartDialogs"),
                              QStringLiteral("TransparencyParameters/ContextMenus")};
    // Both keys get the same value, so one row covers the dialog function and the menu function.
    // An invalid value removes the key, so that the default applies and nothing from an earlier
    // row remains.
    for (const QString& key : keys) {
        if (stored.isValid())
            app()->setSetting(key, stored);
        else
            app()->settings()->remove(QStringLiteral("Strumbrella/") + key);
    }
    QWidget dialog;
    QMWidgets::applyDialogOpacity(&dialog);
    // QWidget keeps the opacity in steps of 1/255, so 0.95 comes back as 242/255, about 0.949. The
    // tolerance is one such step.
    QVERIFY2(qAbs(dialog.windowOpacity() - opacity) <= 1.0 / 255, qPrintable(QString::number(dialog.windowOpacity())));
    QWidget menuOwner;
    QMWidgets::applyContextMenuOpacity(&menuOwner);
    QVERIFY(qAbs(menuOwner.windowOpacity() - opacity) <= 1.0 / 255);
}

void TestAppServices::contextMenuOpacityReachesEveryMenu()
{
    // The two keys hold different values, 80 for 0.5 and 35 for 0.95, so reading the wrong key
    // would show in the result.
    app()->setSetting(QStringLiteral("TransparencyParameters/ContextMenus"), 80);
    app()->setSetting(QStringLiteral("TransparencyParameters/ChartDialogs"), 35);
    QWidget window;
    auto* direct = new QMenu(&window);
    auto* holder = new QWidget(&window);
    // This menu hangs below another widget, so it is reached only by a search through all levels.
    auto* nested = new QMenu(holder);
    QMWidgets::applyContextMenuOpacity(&window);
    for (QWidget* widget : {&window, static_cast<QWidget*>(direct), static_cast<QWidget*>(nested)})
        QVERIFY(qAbs(widget->windowOpacity() - 0.5) <= 1.0 / 255);

    // The dialog key is a separate setting.
    QMWidgets::applyDialogOpacity(&window);
    QVERIFY(qAbs(window.windowOpacity() - 0.95) <= 1.0 / 255);
}

void TestAppServices::grabDesktopPicturesThePrimaryScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A frameless window in one colour over the whole primary screen makes the expected pixels
    // known, whatever was on the desktop before.
    QWidget cover(nullptr, Qt::FramelessWindowHint);
    cover.setAutoFillBackground(true);
    QPalette palette = cover.palette();
    palette.setColor(QPalette::Window, QColor(200, 30, 40));
    cover.setPalette(palette);
    cover.setGeometry(screen);
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));

    const QPixmap picture = QMWidgets::grabDesktop();
    // The picture must match the screen exactly, or the opposite corner tested below, at width - 1
    // and height - 1, would miss the last pixel.
    QCOMPARE(picture.size(), screen.size());
    const QImage image = picture.toImage();
    for (const QPoint& point : {QPoint(0, 0), QPoint(screen.width() - 1, screen.height() - 1),
                                QPoint(screen.width() / 2, screen.height() / 2)})
        QCOMPARE(image.pixelColor(point), QColor(200, 30, 40));
}

STRUMBRELLA_TEST_MAIN(TestAppServices)
#include "tst_AppServices.moc"
