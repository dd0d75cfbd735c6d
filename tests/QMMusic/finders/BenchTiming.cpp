/*
 * Measures how long widgets take to handle clicks, to reach the audio pool and to repaint, and
 * prints the results. Each measurement repeats its action and returns one time per round, which
 * report condenses to a median and a minimum.
 */
#include "BenchTiming.h"

#include <QMMultiMedia/AudioPoolPlayer.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace BenchTiming {

namespace {

// Takes a copy because it sorts. The list must not be empty; for 40 samples it returns index 20,
// the upper of the two middle values.
double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.at(samples.size() / 2);
}

// Both events are built before the clock starts, and sendEvent delivers them synchronously, so
// only their handling is timed.
void sendClick(QWidget* widget, const QPoint& at, QElapsedTimer* clock)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    clock->start();
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

}  // namespace

void report(const QString& what, const std::vector<double>& microseconds)
{
    if (microseconds.empty()) {
        qInfo("%-52s no rounds", qPrintable(what));
        return;
    }
    qInfo("%-52s median %9.1f us   min %9.1f us", qPrintable(what), median(microseconds),
          *std::min_element(microseconds.begin(), microseconds.end()));
}

std::vector<double> pressToPlay(QWidget* widget, const QPoint& at)
{
    QElapsedTimer clock;
    qint64 reached = -1;
    // The observer refers to local variables, so it must be removed before this function returns.
    QMMultiMedia::AudioPoolPlayer::instance()->setPlayObserver([&](const QString&) { reached = clock.nsecsElapsed(); });
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        // Marks the round as silent until the observer runs, so an earlier round's time is not
        // counted again.
        reached = -1;
        sendClick(widget, at, &clock);
        if (reached >= 0)
            times.push_back(reached / 1000.0);
    }
    QMMultiMedia::AudioPoolPlayer::instance()->setPlayObserver({});
    return times;
}

std::vector<double> pressHandled(QWidget* widget, const QPoint& at)
{
    QElapsedTimer clock;
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        sendClick(widget, at, &clock);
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
        // Unlike update, repaint paints before it returns, provided the widget is visible.
        widget->repaint();
        times.push_back(clock.nsecsElapsed() / 1000.0);
    }
    return times;
}

}  // namespace BenchTiming
