// A tuner page with real presses: which sample each press and each repeat plays, at which
// concert pitch and when; the button row's repeat selection and sizes; the painted picture.
#include "TunerTestSupport.h"

#include <PoolPathRecorder.h>
#include <TestMain.h>

#include <QMMultiMedia/AudioPoolPlayer.h>
#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMusic/tuners/ButtonsPanel.h>
#include <QMMusic/tuners/TuneButton.h>
#include <QMMusic/tuners/ViolinTuner.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <memory>

using QMMusic::ButtonsPanel;
using QMMusic::TuneButton;
using QMMusic::ViolinTuner;
using TunerTests::app;
using TunerTests::expectedPaint;
using TunerTests::paintedPage;

namespace {

void setSetting(const char* key, const QVariant& value)
{
    app()->setSetting(QLatin1String(key), value);
}

ButtonsPanel* rowOf(QWidget* page)
{
    return page->findChild<ButtonsPanel*>();
}

QTimer* repeatTimerOf(QWidget* page)
{
    return rowOf(page)->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
}

// The note buttons that show a check mark, by index.
QList<int> checkedButtons(QMMusic::TunerBasePage& page)
{
    QList<int> checked;
    for (int index = 0; index < 10; ++index) {
        if (page.button(index)->isChecked())
            checked << index;
    }
    return checked;
}

// A violin page on screen, in the mode the test asks for.
std::unique_ptr<ViolinTuner> shownViolinPage(bool repeat)
{
    setSetting("Repeat", repeat);
    setSetting("Pitch", 440);
    auto page = std::make_unique<ViolinTuner>(nullptr);
    page->resize(400, 600);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

// A picture with detail in every pixel, so any difference in scaling shows.
QPixmap detailedPicture(const QSize& size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) % 256, (y * 5 + x * seed) % 256, ((x ^ y) * 3) % 256));
    }
    return QPixmap::fromImage(image);
}

}  // namespace

class TestTunerPage : public QObject
{
    Q_OBJECT

private slots:
    // The media back end loads its plugins with the first sample of the process, which holds up
    // that press far longer than any later one; the timing below must not measure it.
    void initTestCase()
    {
        QMMultiMedia::AudioPoolPlayer::instance()->play(QStringLiteral("Resources/violine_440_A4.mp3"));
    }

    void init()
    {
        setSetting("Pitch", 440);
        setSetting("Repeat", false);
    }

    void pressPlaysOnceAtOnce_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("file");
        QTest::newRow("G string") << 0 << "violine_440_G3.mp3";
        QTest::newRow("E string") << 3 << "violine_440_E5.mp3";
    }

    // The tone starts on the press, before the release, and a press sounds once.
    void pressPlaysOnceAtOnce()
    {
        QFETCH(int, button);
        QFETCH(QString, file);
        auto page = shownViolinPage(false);
        QVERIFY(page);
        TestSupport::PoolPathRecorder recorder;
        QTest::mousePress(page->button(button), Qt::LeftButton);
        QCOMPARE(recorder.fileNames(), QStringList{file});
        QCOMPARE(recorder.last(), QDir::current().absoluteFilePath(QStringLiteral("Resources/") + file));
        QTest::mouseRelease(page->button(button), Qt::LeftButton);
        QCOMPARE(recorder.count(), 1);
    }

    void pitchIsReadAtEveryPlay_data()
    {
        QTest::addColumn<int>("pitch");
        QTest::addColumn<QString>("file");
        QTest::newRow("baroque") << 415 << "violine_415_A4.mp3";
        QTest::newRow("old philharmonic") << 452 << "violine_452_A4.mp3";
        QTest::newRow("renaissance") << 460 << "violine_460_A4.mp3";
        // A pitch stored by other means is used as it stands.
        QTest::newRow("not on the menu") << 441 << "violine_441_A4.mp3";
    }

    void pitchIsReadAtEveryPlay()
    {
        QFETCH(int, pitch);
        QFETCH(QString, file);
        auto page = shownViolinPage(false);
        QVERIFY(page);
        TestSupport::PoolPathRecorder recorder;
        setSetting("Pitch", pitch);
        QTest::mouseClick(page->button(2), Qt::LeftButton);
        setSetting("Pitch", 440);
        QTest::mouseClick(page->button(2), Qt::LeftButton);
        QCOMPARE(recorder.fileNames(), QStringList({file, QStringLiteral("violine_440_A4.mp3")}));
    }

    // A tuner page sets the process-wide pool to the chord pages' volume (how loud that comes
    // out is measured in tst_tuner_loudness).
    void pageSetsThePoolVolume()
    {
        QMMultiMedia::AudioPoolPlayer::instance()->setVolume(1);
        ViolinTuner page(nullptr);
        QCOMPARE(QMMultiMedia::AudioPoolPlayer::instance()->volume(), 50);
    }

    // Only the page on screen sounds, whether pressed or repeating.
    void pageOffScreenIsSilent()
    {
        setSetting("Repeat", true);
        QStackedWidget stack;
        auto* shown = new ViolinTuner(nullptr);
        auto* behind = new ViolinTuner(nullptr);
        stack.addWidget(shown);
        stack.addWidget(behind);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        TestSupport::PoolPathRecorder recorder;
        behind->button(1)->click();
        behind->slotPlay(QStringLiteral("Resources/violine_%1_D4.mp3"));
        QVERIFY(behind->button(1)->isChecked());
        rowOf(behind)->slotTimeOut();
        QCOMPARE(recorder.count(), 0);
        rowOf(shown)->slotTimeOut();
        QCOMPARE(recorder.count(), 0);  // nothing selected there
        QTest::mouseClick(shown->button(0), Qt::LeftButton);
        rowOf(shown)->slotTimeOut();
        QCOMPARE(recorder.fileNames(),
                 QStringList({QStringLiteral("violine_440_G3.mp3"), QStringLiteral("violine_440_G3.mp3")}));
    }

    void clicksSelectTheRepeatingNote_data()
    {
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("checked");
        QTest::newRow("normal mode checks nothing") << false << QList<int>{0, 2} << QList<int>{};
        QTest::newRow("a click selects") << true << QList<int>{1} << QList<int>{1};
        QTest::newRow("another click moves the selection") << true << QList<int>{1, 3} << QList<int>{3};
        QTest::newRow("clicking the selected one releases it") << true << QList<int>{2, 2} << QList<int>{};
        QTest::newRow("released, then another") << true << QList<int>{2, 2, 0} << QList<int>{0};
    }

    // Every press sounds once in either mode; in repeat mode at most one note stays selected.
    void clicksSelectTheRepeatingNote()
    {
        QFETCH(bool, repeat);
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, checked);
        auto page = shownViolinPage(repeat);
        QVERIFY(page);
        TestSupport::PoolPathRecorder recorder;
        for (int index : clicks)
            QTest::mouseClick(page->button(index), Qt::LeftButton);
        QCOMPARE(checkedButtons(*page), checked);
        QCOMPARE(recorder.count(), clicks.size());
        QCOMPARE(repeatTimerOf(page.get())->isActive(), repeat);
    }

    void firstRepeatComesOneSecondAfterThePress_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::newRow("quick click") << 0;
        // Counted from the release, the repeat would come 1.6 s after the press.
        QTest::newRow("held for 600 ms") << 600;
    }

    // The repeat comes one full second after the press however far the row's clock had run and
    // however long the button is held, then every second.
    void firstRepeatComesOneSecondAfterThePress()
    {
        QFETCH(int, holdMs);
        auto page = shownViolinPage(true);
        QVERIFY(page);
        QTimer* timer = repeatTimerOf(page.get());
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        // Press late in the running second: a clock left running would repeat within 400 ms.
        QTRY_VERIFY_WITH_TIMEOUT(timer->remainingTime() >= 0 && timer->remainingTime() < 400, 3000);

        TestSupport::PoolPathRecorder recorder;
        QElapsedTimer clock;
        QList<qint64> times;
        connect(&recorder, &TestSupport::PoolPathRecorder::pathPlayed, page.get(), [&] { times << clock.elapsed(); });
        clock.start();
        QTest::mousePress(page->button(3), Qt::LeftButton);
        // The press sounds its note first, which a busy machine may take a while over; the
        // clock restarts somewhere within the press, so the repeat falls due one interval after.
        const qint64 pressed = clock.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= pressed + holdMs, holdMs + 1000);
        QTest::mouseRelease(page->button(3), Qt::LeftButton);
        const qint64 due = clock.elapsed() + timer->remainingTime();
        const QString dueText = QStringLiteral("due at %1 ms, press took %2 ms").arg(due).arg(pressed);
        QVERIFY2(due >= 1000 - 60 && due <= pressed + 1000 + 60, qPrintable(dueText));

        QTRY_COMPARE_WITH_TIMEOUT(times.size(), 3, 5000);
        QVERIFY2(times.at(0) < 100, qPrintable(QString::number(times.at(0))));
        const qint64 first = times.at(1) - times.at(0);
        const qint64 second = times.at(2) - times.at(1);
        QVERIFY2(first >= 940 && first <= 1800, qPrintable(QString::number(first)));
        QVERIFY2(second >= 900 && second <= 1800, qPrintable(QString::number(second)));
        const QString e5 = QStringLiteral("violine_440_E5.mp3");
        QCOMPARE(recorder.fileNames(), QStringList({e5, e5, e5}));
    }

    // Off clears the selection and stops the clock; on again selects nothing.
    void repeatOffStopsIt()
    {
        auto page = shownViolinPage(true);
        QVERIFY(page);
        QTest::mouseClick(page->button(2), Qt::LeftButton);
        QCOMPARE(checkedButtons(*page), QList<int>{2});
        page->slotSetRepeatMode(false);
        QVERIFY(!repeatTimerOf(page.get())->isActive());
        QCOMPARE(checkedButtons(*page), QList<int>{});
        QVERIFY(!page->button(2)->isCheckable());
        page->slotSetRepeatMode(true);
        QVERIFY(repeatTimerOf(page.get())->isActive());
        QCOMPARE(checkedButtons(*page), QList<int>{});
        TestSupport::PoolPathRecorder recorder;
        rowOf(page.get())->slotTimeOut();
        QCOMPARE(recorder.count(), 0);
    }

    // The page's modes bar switches its own row.
    void pagesOwnRepeatButtonSwitchesTheRow()
    {
        auto page = shownViolinPage(false);
        QVERIFY(page);
        QPushButton* repeat = TunerTests::panelButton(page.get(), QStringLiteral("Repeat"));
        QVERIFY(repeat);
        QTest::mouseClick(repeat, Qt::LeftButton);
        QVERIFY(repeatTimerOf(page.get())->isActive());
        QVERIFY(page->button(0)->isCheckable());
        QCOMPARE(app()->setting(QStringLiteral("Repeat"), false).toBool(), true);
        QTest::mouseClick(repeat, Qt::LeftButton);
        QVERIFY(!repeatTimerOf(page.get())->isActive());
    }

    // A sample that is not there sounds nothing and leaves nothing behind.
    void missingSampleLeavesNoSound()
    {
        auto page = shownViolinPage(false);
        QVERIFY(page);
        QMMultiMedia::AudioEngine* engine = QMMultiMedia::AudioEngine::instance();
        QTRY_VERIFY_WITH_TIMEOUT(engine->activeSounds() == 0 && engine->decodesUnderWay() == 0, 10000);
        setSetting("Pitch", 441);
        TestSupport::PoolPathRecorder recorder;
        QTest::mouseClick(page->button(0), Qt::LeftButton);
        QCOMPARE(recorder.fileNames(), QStringList{QStringLiteral("violine_441_G3.mp3")});
        QVERIFY(!QFile::exists(recorder.last()));
        // The engine takes up this turn's requests in the next turn of the event loop.
        QCoreApplication::processEvents();
        QCOMPARE(engine->activeSounds(), 0);
        QCOMPARE(engine->decodesUnderWay(), 0);
    }

    void buttonSidesFollowTheRowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        QTest::newRow("650") << 650 << 100;
        QTest::newRow("300") << 300 << 46;
        QTest::newRow("1000") << 1000 << 153;
    }

    // Hidden buttons too, so a button shown later has the row's size.
    void buttonSidesFollowTheRowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, side);
        ButtonsPanel row(nullptr);
        QCOMPARE(row.button(9)->size(), QSize(46, 46));
        row.resize(width, 200);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        for (int index = 0; index < 10; ++index)
            QCOMPARE(row.button(index)->size(), QSize(side, side));
        QVERIFY(!row.button(10));
        QVERIFY(!row.button(-1));
    }

    void paintsThePictureFittedOnBlack_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QSize>("pageSize");
        QTest::newRow("portrait in a tall page") << QSize(90, 135) << QSize(300, 500);
        QTest::newRow("portrait in a wide page") << QSize(90, 135) << QSize(640, 380);
        QTest::newRow("landscape") << QSize(160, 90) << QSize(333, 517);
        QTest::newRow("larger than twice the page") << QSize(900, 1350) << QSize(310, 401);
    }

    // The kept copy paints the same pixels as scaling afresh, across resizes and a new picture.
    void paintsThePictureFittedOnBlack()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(QSize, pageSize);
        ViolinTuner page(nullptr);
        const QPixmap first = detailedPicture(pictureSize, 3);
        page.setPixmap(first);
        page.resize(pageSize);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(paintedPage(page), expectedPaint(first, pageSize));
        QCOMPARE(paintedPage(page), expectedPaint(first, pageSize));

        const QSize other = pageSize + QSize(37, -21);
        page.resize(other);
        QCOMPARE(paintedPage(page), expectedPaint(first, other));
        page.resize(pageSize);
        QCOMPARE(paintedPage(page), expectedPaint(first, pageSize));

        const QPixmap second = detailedPicture(pictureSize, 11);
        page.setPixmap(second);
        QCOMPARE(paintedPage(page), expectedPaint(second, pageSize));
    }

    void pageWithoutPictureIsBlack()
    {
        ViolinTuner page(nullptr);
        page.setPixmap(QPixmap());
        page.resize(320, 480);
        QCOMPARE(paintedPage(page), expectedPaint(QPixmap(), QSize(320, 480)));
    }

    // The button announces its press before anything else hears of it.
    void buttonPlaysOnPress()
    {
        TuneButton button(nullptr);
        QSignalSpy play(&button, SIGNAL(play()));
        QSignalSpy clicked(&button, SIGNAL(clicked(bool)));
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(play.count(), 1);
        QCOMPARE(clicked.count(), 0);
        QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(play.count(), 1);
        QCOMPARE(clicked.count(), 1);
    }
};

STRUMBRELLA_TEST_MAIN(TestTunerPage)
#include "tst_TunerPage.moc"
