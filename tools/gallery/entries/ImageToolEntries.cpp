// The screen cropper, the screen measurer and the image annotation editor. Offscreen there is no
// desktop to grab, so the two screen tools freeze a generated test picture shown full screen.

#include "GalleryEntry.h"

#include <QMWidgets/capture/ScreenCropper.h>
#include <QMWidgets/capture/ScreenMeasurer.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QWindow>

namespace {

// A made-up desktop: a gradient, a window with a title bar, lines of text and a small chart.
QImage testPicture(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, size.width(), size.height());
    ground.setColorAt(0.0, QColor(40, 70, 110));
    ground.setColorAt(1.0, QColor(120, 60, 90));
    painter.fillRect(picture.rect(), ground);
    const QRect window(size.width() / 8, size.height() / 8, size.width() * 5 / 8, size.height() * 5 / 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(window.translated(8, 10), 8, 8);
    painter.setBrush(QColor(246, 246, 242));
    painter.drawRoundedRect(window, 8, 8);
    painter.setBrush(QColor(60, 60, 66));
    painter.drawRect(QRect(window.left(), window.top(), window.width(), 28));
    painter.setPen(QColor(230, 230, 230));
    painter.drawText(QRect(window.left() + 12, window.top(), window.width(), 28), Qt::AlignVCenter,
                     QStringLiteral("Practice notes"));
    painter.setPen(QColor(50, 50, 56));
    for (int line = 0; line < 6; ++line) {
        painter.drawText(QPoint(window.left() + 20, window.top() + 60 + line * 24),
                         QStringLiteral("%1. Chord change G - C - D, slow tempo, clean fretting").arg(line + 1));
    }
    const QRect chart(window.left() + 20, window.bottom() - 120, window.width() - 40, 100);
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    painter.drawRect(chart);
    QPainterPath curve(QPointF(chart.left(), chart.bottom()));
    for (int x = 0; x <= chart.width(); x += 10)
        curve.lineTo(chart.left() + x,
                     chart.bottom() - chart.height() * (0.2 + 0.7 * x / chart.width()) + 12 * ((x / 10) % 3));
    painter.setPen(QPen(QColor(230, 120, 40), 3));
    painter.drawPath(curve);
    return picture;
}

// The test picture full screen, standing in for the desktop; it belongs to the tool it serves.
class TestScreen : public QWidget
{
public:
    explicit TestScreen(QWidget* owner) : QWidget(owner, Qt::Window) {}
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).drawImage(0, 0, testPicture(size()));
        painted = true;
    }
};

bool isOffscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

void waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void showTestScreen(QWidget* tool)
{
    if (!isOffscreen())
        return;
    auto* screen = new TestScreen(tool);
    screen->showFullScreen();
    waitUntil([screen] { return screen->painted; });
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// "x1,y1,x2,y2": a selection being dragged, shown as the user sees it before letting go.
bool startSelection(QWidget* tool, const QString& argument)
{
    const QStringList numbers = argument.split(QLatin1Char(','));
    if (numbers.size() != 4) {
        QTextStream(stderr) << "a selection is written x1,y1,x2,y2\n";
        return false;
    }
    const QPoint from(numbers.at(0).toInt(), numbers.at(1).toInt());
    const QPoint to(numbers.at(2).toInt(), numbers.at(3).toInt());
    sendMouse(tool, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(tool, QEvent::MouseMove, to, Qt::LeftButton);
    return true;
}

QWidget* makeCropper(const QStringList& arguments)
{
    auto* cropper = new QMWidgets::ScreenCropper(nullptr);
    showTestScreen(cropper);
    cropper->grabScreen();
    if (!arguments.isEmpty() && !startSelection(cropper, arguments.first())) {
        delete cropper;
        return nullptr;
    }
    return cropper;
}

QWidget* makeMeasurer(const QStringList& arguments)
{
    auto* measurer = new QMWidgets::ScreenMeasurer(nullptr);
    showTestScreen(measurer);
    measurer->showFullScreen();
    measurer->grabScreen();
    // The measurer shows the picture taken at its last resize; the owner refreshes it.
    measurer->refreshBackground();
    if (!arguments.isEmpty() && !startSelection(measurer, arguments.first())) {
        delete measurer;
        return nullptr;
    }
    return measurer;
}

const Gallery::Registration cropper({QStringLiteral("cropper"),
                                     QStringLiteral("cropper [x1,y1,x2,y2]"),
                                     {{}, {QStringLiteral("120,90,520,330")}},
                                     makeCropper});
const Gallery::Registration measurer({QStringLiteral("measurer"),
                                      QStringLiteral("measurer [x1,y1,x2,y2]"),
                                      {{}, {QStringLiteral("300,200,120,90")}, {QStringLiteral("40,40,43,60")}},
                                      makeMeasurer});

}  // namespace
