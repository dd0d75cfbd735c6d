#pragma once

#include <QPoint>
#include <QString>

#include <vector>

class QWidget;

// Timings for the finders' benchmarks, in microseconds, each over many rounds.
namespace BenchTiming {

constexpr int Rounds = 40;

// Prints the median and the fastest round.
void report(const QString& what, const std::vector<double>& microseconds);
// From sending a press (and its release) until the pool is asked to play; rounds in which
// nothing was played are left out.
std::vector<double> pressToPlay(QWidget* widget, const QPoint& at);
// How long the widget takes to take a press and its release.
std::vector<double> pressHandled(QWidget* widget, const QPoint& at);
// One synchronous repaint of the whole widget.
std::vector<double> repaints(QWidget* widget);

}  // namespace BenchTiming
