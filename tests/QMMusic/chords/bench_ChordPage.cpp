// Time to build one chord page, against building and showing a bare frame of the same size.
// Not a test: run it by hand and read the figures.

#include <TestEnvironment.h>

#include <QMMusic/chords/BalalaikaChordsMainPage.h>
#include <QMMusic/chords/GuitarChordsMainPage.h>
#include <QMMusic/chords/PianoChordsMainPage.h>
#include <QMWidgets/application/App.h>

#include <QElapsedTimer>
#include <QFrame>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Rounds = 25;
const QSize PageSize(620, 620);

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Milliseconds of each round of the step; the widget the step leaves is deleted untimed.
std::vector<double> measure(const std::function<QWidget*()>& step)
{
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        QWidget* widget = step();
        times.push_back(timer.nsecsElapsed() / 1.0e6);
        delete widget;
        QCoreApplication::processEvents();
    }
    return times;
}

template <typename Page>
QWidget* buildPage()
{
    return new Page(nullptr);
}

// Shown means on screen and painted once: the window is mapped, pending events (layouts,
// polish) are handled and the whole widget is painted before the clock stops.
QWidget* show(QWidget* widget)
{
    widget->resize(PageSize);
    widget->show();
    QCoreApplication::processEvents();
    if (!widget->windowHandle() || !widget->windowHandle()->isExposed())
        std::fprintf(stderr, "not exposed after one pass of the event loop\n");
    widget->repaint();
    return widget;
}

template <typename Page>
QWidget* buildAndShowPage()
{
    return show(new Page(nullptr));
}

QWidget* buildAndShowFrame()
{
    return show(new QFrame(nullptr));
}

void report(const char* what, const std::vector<double>& times)
{
    std::printf("%-44s median %8.3f ms   min %8.3f ms   max %8.3f ms\n", what, median(times),
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
}

}  // namespace

int main(int argc, char** argv)
{
    TestSupport::prepareEnvironment();
    QMWidgets::App app(argc, argv, QStringLiteral("Zarvell"), QStringLiteral("Strumbrella"));

    // One of each first, so that fonts, styles and the pool are set up outside the timing.
    delete buildAndShowPage<QMMusic::GuitarChordsMainPage>();
    delete buildAndShowFrame();

    std::printf("%d rounds each, %dx%d pixels\n", Rounds, PageSize.width(), PageSize.height());
    report("bare QFrame, built and shown", measure(buildAndShowFrame));
    report("guitar chord page, built", measure(buildPage<QMMusic::GuitarChordsMainPage>));
    report("guitar chord page, built and shown", measure(buildAndShowPage<QMMusic::GuitarChordsMainPage>));
    report("piano chord page, built", measure(buildPage<QMMusic::PianoChordsMainPage>));
    report("balalaika chord page, built", measure(buildPage<QMMusic::BalalaikaChordsMainPage>));
    return 0;
}
