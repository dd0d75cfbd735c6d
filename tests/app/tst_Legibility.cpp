// Every text a user meets reads against what is behind it: each window the gallery shows, the
// program's instrument pages and the dialogs they open, under the program's style sheet. A text
// in one of the colours the program's look gives its texts must stand out at 3:1 or more at its
// weakest; a text in any other colour, one this program chose, at 4.5:1. Texts of disabled
// controls are left out. A failure names the window, the text, its contrast and the aim.
#include "Application.h"
#include "GalleryEntry.h"
#include "MainPage.h"
#include "ModalAnswerer.h"
#include "StyleSheet.h"
#include "TestMain.h"
#include "TextReadings.h"

#include <QMMusic/chords/ChordsMainPage.h>
#include <QMMusic/transposer/Transposer.h>
#include <QMWidgets/application/App.h>

#include <QApplication>
#include <QStackedWidget>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>

namespace {

constexpr double LookColourAim = 3.0;
constexpr double OwnColourAim = 4.5;

// The text colours the program's style sheet sets, those its texts name in their markup and
// those its tools are drawn with.
const QVector<QRgb>& lookColours()
{
    static const QVector<QRgb> colours = {
        qRgb(255, 255, 255),  // white: labels, dialogs, menus
        qRgb(211, 211, 211),  // lightgray: push buttons, tabs, check boxes
        qRgb(210, 210, 210),  // the measurer's size
        qRgb(128, 128, 128),  // gray: help slide buttons
        qRgb(0, 0, 0),        // black: the trainer's time
        qRgb(0, 128, 0),      // green: right answers
        qRgb(255, 0, 0),      // red: wrong answers
        qRgb(0, 255, 0),      // lime: right answers in the report
    };
    return colours;
}

double aimFor(const QColor& ink)
{
    return lookColours().contains(ink.rgb()) ? LookColourAim : OwnColourAim;
}

QString describe(const TestSupport::TextReading& reading)
{
    const QWidget* widget = reading.widget;
    return QStringLiteral("\"%1\" (%2 in %3 at %4,%5): %6:1, aim %7:1")
        .arg(reading.text.left(60), reading.ink.name(),
             widget ? QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('#') + widget->objectName()
                    : QStringLiteral("?"))
        .arg(reading.letters.x())
        .arg(reading.letters.y())
        .arg(reading.contrast, 0, 'f', 2)
        .arg(aimFor(reading.ink), 0, 'f', 1);
}

// The texts of the window that read below their aim, one line each.
QStringList unreadableTexts(QWidget* window)
{
    QStringList faults;
    for (const TestSupport::TextReading& reading : TestSupport::readTexts(window)) {
        if (reading.contrast < aimFor(reading.ink))
            faults << describe(reading);
    }
    return faults;
}

// A window shown as a user sees it: laid out, painted, and with the work it put off until it
// is on screen done.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool showAndSettle(QWidget* window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    settle();
    return true;
}

// The window's texts that do not read, one line each under the window's name.
QByteArray listed(const QString& window, const QStringList& faults)
{
    return (window + QStringLiteral(":\n    ") + faults.join(QStringLiteral("\n    "))).toUtf8();
}

QMMusic::ChordsMainPage* currentPage(MainPage* program)
{
    auto* stack = program->findChild<QStackedWidget*>();
    return stack ? qobject_cast<QMMusic::ChordsMainPage*>(stack->currentWidget()) : nullptr;
}

// The modal window a call opens, read before it is closed again.
QStringList unreadableInModal(const std::function<void()>& open)
{
    QStringList faults;
    TestSupport::ModalAnswerer answerer(TestSupport::ModalAnswerer::inspectThen(
        [&faults](QWidget* modal) {
            if (showAndSettle(modal))
                faults = unreadableTexts(modal);
            else
                faults << QStringLiteral("never shown");
        },
        TestSupport::ModalAnswerer::reject()));
    open();
    if (!answerer.answered())
        faults << QStringLiteral("no window opened");
    return faults;
}

// The part of the rows this run checks: STRUMBRELLA_LEGIBILITY_SHARD=I/N takes every N-th row of
// each list from the I-th, so CTest can run the parts side by side; all of them when unset.
bool inShard(int place)
{
    const QStringList parts = qEnvironmentVariable("STRUMBRELLA_LEGIBILITY_SHARD").split(QLatin1Char('/'));
    if (parts.size() != 2 || parts.at(1).toInt() < 1)
        return true;
    return place % parts.at(1).toInt() == parts.at(0).toInt();
}

}  // namespace

class TestLegibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        auto* app = QMWidgets::App::instance();
        // The introduction would otherwise open over the program's window.
        app->setSetting(QStringLiteral("NeverShowItAgain"), true);
        app->setLibraryResourcesPath(QStringLiteral("libs/cpp/QMMusic/"));
        applyStyleSheet();
    }

    void galleryWindowReads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        int place = 0;
        for (const Gallery::Entry& entry : Gallery::entries()) {
            for (const QStringList& example : entry.examples) {
                const QString row = (QStringList{entry.name} + example).join(QLatin1Char(' '));
                if (inShard(place++))
                    QTest::newRow(qPrintable(row)) << entry.name << example;
            }
        }
    }

    void galleryWindowReads()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        const Gallery::Entry* entry = Gallery::findEntry(name);
        QVERIFY(entry);
        const QWidgetList before = QApplication::topLevelWidgets();
        std::unique_ptr<QWidget> window(entry->create(arguments));
        QVERIFY(window);
        window->show();
        // Some windows show their content in a window of their own instead of themselves.
        const auto newWindowsOnScreen = [&before] {
            QWidgetList shown;
            for (QWidget* candidate : QApplication::topLevelWidgets()) {
                if (!before.contains(candidate) && candidate->isVisible() && candidate->windowHandle()
                    && candidate->windowHandle()->isExposed())
                    shown << candidate;
            }
            return shown;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!newWindowsOnScreen().isEmpty(), 5000);
        settle();
        QStringList faults;
        for (QWidget* shown : newWindowsOnScreen())
            faults << unreadableTexts(shown);
        QVERIFY2(faults.isEmpty(), listed(QString::fromLatin1(QTest::currentDataTag()), faults).constData());
    }

    void programPagesRead_data()
    {
        QTest::addColumn<QString>("item");
        int place = 0;
        for (const char* item : {"PianoItem", "BassItem", "BalalaikaItem", "BanjoItem", "GuitarItem",
                                 "MandolinItem", "UkuleleItem"}) {
            if (inShard(place++))
                QTest::newRow(item) << QString::fromLatin1(item);
        }
    }

    // Each instrument page in the program's window, with a few chords in its transposer strip.
    void programPagesRead()
    {
        QFETCH(QString, item);
        MainPage program(nullptr);
        QVERIFY(QMetaObject::invokeMethod(&program, "slotItemChanged", Q_ARG(QString, item)));
        QMMusic::ChordsMainPage* page = currentPage(&program);
        QVERIFY(page);
        page->findChild<QMMusic::Transposer*>()->setChords(
            {QStringLiteral("C\n"), QStringLiteral("A\nm"), QStringLiteral("F\n7")});
        QVERIFY(showAndSettle(&program));
        const QStringList faults = unreadableTexts(&program);
        QVERIFY2(faults.isEmpty(), listed(item, faults).constData());
    }

    void programDialogsRead_data()
    {
        QTest::addColumn<QString>("dialog");
        int place = 0;
        for (const char* dialog : {"instruments", "save favourite", "favourite without name", "delete favourite",
                                   "newer version", "latest version"}) {
            if (inShard(place++))
                QTest::newRow(dialog) << QString::fromLatin1(dialog);
        }
    }

    // The dialogs the program's window opens from its buttons and menus.
    void programDialogsRead()
    {
        QFETCH(QString, dialog);
        MainPage program(nullptr);
        QVERIFY(showAndSettle(&program));
        auto* transposer = currentPage(&program)->findChild<QMMusic::Transposer*>();
        transposer->setChords({QStringLiteral("C\n")});
        const std::map<QString, std::function<QStringList()>> readers = {
            {QStringLiteral("instruments"),
             [&] { return unreadableInModal([&] { QMetaObject::invokeMethod(&program, "slotIntrumentClicked"); }); }},
            {QStringLiteral("save favourite"),
             [&] { return unreadableInModal([&] { transposer->slotSaveFavorite(); }); }},
            {QStringLiteral("delete favourite"),
             [&] { return unreadableInModal([&] { transposer->slotDeleteFavorite(); }); }},
            {QStringLiteral("favourite without name"), [&] { return unreadableWarningForNoName(transposer); }},
            {QStringLiteral("newer version"),
             [] { return unreadableInModal([] { Application::showUpdateResult(true); }); }},
            {QStringLiteral("latest version"),
             [] { return unreadableInModal([] { Application::showUpdateResult(false); }); }},
        };
        const QStringList faults = readers.at(dialog)();
        QVERIFY2(faults.isEmpty(), listed(dialog, faults).constData());
    }

private:
    // The name asked for is accepted empty; the warning that follows is read.
    static QStringList unreadableWarningForNoName(QMMusic::Transposer* transposer)
    {
        QStringList faults;
        std::unique_ptr<TestSupport::ModalAnswerer> warning;
        TestSupport::ModalAnswerer nameless([&](QWidget* nameDialog) {
            warning = std::make_unique<TestSupport::ModalAnswerer>(TestSupport::ModalAnswerer::inspectThen(
                [&faults](QWidget* modal) {
                    if (showAndSettle(modal))
                        faults = unreadableTexts(modal);
                },
                TestSupport::ModalAnswerer::reject()));
            TestSupport::ModalAnswerer::accept()(nameDialog);
        });
        transposer->slotSaveFavorite();
        if (!warning || !warning->answered())
            faults << QStringLiteral("no warning opened");
        return faults;
    }
};

STRUMBRELLA_TEST_MAIN(TestLegibility)
#include "tst_Legibility.moc"
