// What a board costs the player, next to a bare frame of the same size in the same run: from
// a mouse press to the sample handed to the pool, and one paint of a board in training, which
// loads the highlight, masks it and scales it. Prints medians of many rounds.
#include "BoardProbe.h"

#include <TestMain.h>

#include <QMMultiMedia/AudioPoolPlayer.h>

#include <QElapsedTimer>
#include <QFrame>
#include <QMouseEvent>

#include <algorithm>
#include <functional>
#include <vector>

using namespace BoardTests;

namespace {

constexpr int Rounds = 40;
constexpr int Width = 1600;

// Works on its own copy, so sorting leaves the caller's samples in the order they were taken. With
// an even count it returns the upper of the two middle values: 40 samples give index 20, the 21st
// smallest. An empty vector makes at() throw.
double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.at(samples.size() / 2);
}

// Needs at least one sample, as the minimum is read straight through the iterator.
void report(const QString& what, const std::vector<double>& microseconds)
{
    qInfo("%-52s median %9.1f us   min %9.1f us", qPrintable(what), median(microseconds),
          *std::min_element(microseconds.begin(), microseconds.end()));
}

// Both events are built before the clock starts, so their construction is not timed. sendEvent
// delivers synchronously: on return both handlers have run, and the clock is still running for the
// caller to read.
void sendClick(QWidget* widget, const QPoint& at, QElapsedTimer* clock)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    clock->start();
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// Microseconds from sending the press until the pool is asked to play.
std::vector<double> pressToPlay(QWidget* board, const QPoint& at)
{
    QElapsedTimer clock;
    // -1 means the pool was not asked in this round. Such a round adds no time, so a result
    // shorter than Rounds tells the caller that presses went unplayed.
    qint64 reached = -1;
    QMMultiMedia::AudioPoolPlayer::instance()->setPlayObserver([&](const QString&) { reached = clock.nsecsElapsed(); });
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        reached = -1;
        sendClick(board, at, &clock);
        if (reached >= 0)
            times.push_back(reached / 1000.0);
    }
    // The observer holds references to this function's locals and must be gone before they are.
    QMMultiMedia::AudioPoolPlayer::instance()->setPlayObserver({});
    return times;
}

// Microseconds the widget takes to take a press (and release).
std::vector<double> pressHandled(QWidget* widget, const QPoint& at)
{
    QElapsedTimer clock;
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        sendClick(widget, at, &clock);
        // Read after the release has been handled too, whereas pressToPlay stops at the play call
        // inside the click.
        times.push_back(clock.nsecsElapsed() / 1000.0);
    }
    return times;
}

std::vector<double> repaints(QWidget* widget)
{
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        // repaint() paints before it returns, where update() would only queue a paint and leave
        // nothing to time. It does nothing on a hidden widget, so callers show theirs first.
        widget->repaint();
        times.push_back(clock.nsecsElapsed() / 1000.0);
    }
    return times;
}

}  // namespace

class BenchBoards : public QObject
{
    Q_OBJECT

private slots:
    void pressToThePool();
    void paintInTraining();
};

void BenchBoards::pressToThePool()
{
    QFrame frame;
    // Multiplying first matters in integers: 1600 * 194 / 800 is 388, while 194 / 800 alone would
    // be 0.
    frame.resize(Width, Width * 194 / 800);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    report(QStringLiteral("bare frame, press handled"), pressHandled(&frame, QPoint(400, 178)));

    const struct
    {
        const char* board;
        QPoint at;
    } presses[] = {{"Ukulele", QPoint(400, 178)}, {"Guitar", QPoint(364, 272)}, {"Piano", QPoint(720, 240)}};
    for (const auto& press : presses) {
        const auto probe = makeBoard(QLatin1String(press.board));
        QVERIFY(showAtWidth(*probe, Width));
        const std::vector<double> times = pressToPlay(probe->widget(), press.at);
        // Checked before reporting, so a median never rests on fewer rounds and report never gets
        // an empty vector.
        QCOMPARE(int(times.size()), Rounds);
        report(QStringLiteral("%1 board, press to the pool's play call").arg(QLatin1String(press.board)), times);
    }
}

void BenchBoards::paintInTraining()
{
    QFrame frame;
    frame.resize(Width, Width * 194 / 800);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    report(QStringLiteral("bare frame, one paint"), repaints(&frame));

    for (const char* board : {"Ukulele", "Guitar"}) {
        const auto probe = makeBoard(QLatin1String(board));
        QVERIFY(showAtWidth(*probe, Width));
        probe->setNote(QStringLiteral("A4"), 0);
        report(QStringLiteral("%1 board, one paint in find mode").arg(QLatin1String(board)), repaints(probe->widget()));
        // Same board, size and note as the paints just timed, so the two medians differ by what
        // training adds.
        probe->setInTraining(true);
        report(QStringLiteral("%1 board, one paint in training").arg(QLatin1String(board)), repaints(probe->widget()));
    }
    const auto piano = makeBoard(QStringLiteral("Piano"));
    QVERIFY(showAtWidth(*piano, Width));
    piano->setNote(QStringLiteral("C4"), 0);
    report(QStringLiteral("Piano board, one paint"), repaints(piano->widget()));
}

STRUMBRELLA_TEST_MAIN(BenchBoards)
#include "bench_Boards.moc"
