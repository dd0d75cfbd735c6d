// Started from a terminal, the program's window and the library windows shown with its style
// sheet print nothing: no debug lines, no warning about a picture a style sheet asks for and
// nobody supplies.
#include "MainPage.h"
#include "MessageRecorder.h"
#include "StyleSheet.h"
#include "TestMain.h"

#include <QMMusic/finders/GuitarOstrivelMainPage.h>
#include <QMMusic/metronome/Metronome.h>
#include <QMMusic/tuners/TunersMainPage.h>
#include <QMWidgets/_ImageNoteEditor/ImageNoteEditor.h>

#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

void click(QWidget* window, const char* objectName)
{
    if (auto* button = window->findChild<QPushButton*>(QLatin1String(objectName)))
        button->click();
}

// Every menu of the window opened and closed again, as a user going through them.
void openEveryMenu(QWidget* window)
{
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        menu->popup(window->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::processEvents();
        menu->close();
    }
}

// A notes finder in training mode with a run going and a few answers given: each answer asks
// the next question.
QWidget* trainingFinder()
{
    auto* page = new QMMusic::GuitarOstrivelMainPage(nullptr);
    page->initShop();
    click(page, "DualButtonRight");
    click(page, "RoundButton");
    const QList<QPushButton*> keys = page->findChildren<QPushButton*>(QStringLiteral("Key"));
    for (int i = 0; i < 5 && i < keys.size(); ++i)
        keys.at(i)->click();
    return page;
}

QWidget* annotationEditor()
{
    auto* editor = new QMWidgets::ImageNoteEditor(nullptr);
    QPixmap picture(400, 300);
    picture.fill(Qt::darkCyan);
    editor->slotSetPixmap(picture);
    return editor;
}

const std::map<QString, std::function<QWidget*()>>& windows()
{
    static const std::map<QString, std::function<QWidget*()>> table = {
        {QStringLiteral("program"), [] { return new MainPage(nullptr); }},
        {QStringLiteral("tuners"), [] { return new QMMusic::TunersMainPage(nullptr, false); }},
        {QStringLiteral("annotation editor"), annotationEditor},
        {QStringLiteral("notes finder training"), trainingFinder},
        {QStringLiteral("metronome"), [] { return new QMMusic::Metronome(nullptr); }},
    };
    return table;
}

// What the offscreen platform the tests run on says of itself; a desktop's platform does not.
bool fromTestPlatform(const QString& message)
{
    return message.startsWith(QLatin1String("This plugin does not support"));
}

}  // namespace

class TestQuietConsole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The introduction would otherwise open over the windows, waiting for an answer.
        QMWidgets::App::instance()->setSetting(QStringLiteral("NeverShowItAgain"), true);
    }
    void init() { applyStyleSheet(); }
    void cleanup() { qApp->setStyleSheet(QString()); }

    void windowPrintsNothing_data()
    {
        QTest::addColumn<QString>("window");
        for (const auto& window : windows())
            QTest::newRow(qPrintable(window.first)) << window.first;
    }

    void windowPrintsNothing()
    {
        QFETCH(QString, window);
        TestSupport::MessageRecorder console;
        std::unique_ptr<QWidget> shown(windows().at(window)());
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        openEveryMenu(shown.get());
        shown->hide();
        QStringList printed = console.messages();
        printed.erase(std::remove_if(printed.begin(), printed.end(), fromTestPlatform), printed.end());
        QVERIFY2(printed.isEmpty(), qPrintable(printed.mid(0, 5).join(QLatin1Char('\n'))));
    }
};

STRUMBRELLA_TEST_MAIN(TestQuietConsole)
#include "tst_QuietConsole.moc"
