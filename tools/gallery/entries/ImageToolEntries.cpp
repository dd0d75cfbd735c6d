// The screen cropper, the screen measurer and the image annotation editor. Offscreen there is no
// desktop to grab, so the two screen tools freeze a generated test picture shown full screen.
// The screen tools hide themselves when the user lets them go, and a hidden window does not end
// the application as a closed one does: the gallery ends when the tool says it is done.

#include "GalleryEntry.h"

#include <QMWidgets/_ImageNoteEditor/ImageNoteEditor.h>
#include <QMWidgets/_ImageNoteEditor/ImageNoteWorkArea.h>
#include <QMWidgets/_ImageNoteEditor/NoteEditDragPreview.h>
#include <QMWidgets/_ImageNoteEditor/NoteEditWidget.h>
#include <QMWidgets/capture/ScreenCropper.h>
#include <QMWidgets/capture/ScreenMeasurer.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

namespace ImageToolEntries {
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
    QObject::connect(cropper, &QMWidgets::ScreenCropper::closed, qApp, &QCoreApplication::quit);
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
    QObject::connect(measurer, &QMWidgets::ScreenMeasurer::doQuit, qApp, &QCoreApplication::quit);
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

// Presses at the first point, moves through the others and lets go at the last, each event
// followed by its paint, as on screen.
void drawPath(QWidget* area, const QVector<QPoint>& path)
{
    sendMouse(area, QEvent::MouseButtonPress, path.first(), Qt::LeftButton);
    area->repaint();
    for (int i = 1; i < path.size(); ++i) {
        sendMouse(area, QEvent::MouseMove, path.at(i), Qt::LeftButton);
        area->repaint();
    }
    sendMouse(area, QEvent::MouseButtonRelease, path.last(), Qt::NoButton);
    area->repaint();
}

struct Mark
{
    QMWidgets::ImageNoteWorkArea::Mode mode;
    QColor colour;
    int thickness;
    bool dashed;
    QVector<QPoint> path;
};

// One mark with every tool on the default picture, and a note, accepted or still being typed.
void drawWithEveryTool(QMWidgets::ImageNoteEditor* editor, bool acceptNote)
{
    auto* area = editor->findChild<QMWidgets::ImageNoteWorkArea*>();
    if (!area)
        return;
    using Mode = QMWidgets::ImageNoteWorkArea::Mode;
    const QColor red(230, 30, 60);
    const QColor blue(40, 120, 230);
    const QVector<Mark> marks = {
        {Mode::BlurRectangle, Qt::yellow, 1, false, {{560, 380}, {760, 470}}},
        {Mode::Highlighter, Qt::yellow, 3, false, {{130, 150}, {300, 152}, {470, 150}}},
        {Mode::Pen, red, 3, false, {{40, 60}, {60, 40}, {90, 45}, {110, 70}, {95, 95}, {60, 100}}},
        {Mode::Rectangle, red, 4, false, {{120, 110}, {520, 190}}},
        {Mode::FilledRectangle, blue, 2, false, {{600, 60}, {760, 130}}},
        {Mode::Oval, QColor(20, 170, 70), 3, true, {{130, 220}, {330, 300}}},
        {Mode::FilledOval, QColor(20, 170, 70), 2, false, {{60, 330}, {110, 380}}},
        {Mode::Line, Qt::black, 5, true, {{380, 240}, {520, 300}}},
        {Mode::Arrow, red, 4, false, {{760, 300}, {560, 230}}},
        {Mode::Pen, blue, 5, false, {{80, 470}, {200, 440}, {320, 470}}},
        {Mode::Eraser, Qt::yellow, 2, false, {{200, 420}, {200, 490}}},
    };
    for (const Mark& mark : marks) {
        area->slotSetMode(mark.mode);
        area->slotSetColor(mark.colour);
        area->slotSetThikness(mark.thickness);
        area->slotSetDashLine(mark.dashed);
        drawPath(area, mark.path);
    }
    // A note: the frame opens the note editor, and the typed text is accepted into the drawing.
    area->slotSetMode(Mode::Text);
    // A note still being typed keeps the default yellow, the colour hardest to read on a light box.
    area->slotSetColor(acceptNote ? red : QColor(Qt::yellow));
    drawPath(area, {{590, 150}, {790, 215}});
    area->noteEditor()->textEdit()->setPlainText(QStringLiteral("Blurred below: the private part"));
    if (acceptNote)
        QMetaObject::invokeMethod(area->noteEditor(), "okClicked");
}

// "annotate [FILE] [--every-tool|--typing]": the editor on the picture in FILE, or on a generated
// one; drawn on with every tool, the last note accepted or still open for typing.
QWidget* makeAnnotator(const QStringList& arguments)
{
    QStringList rest = arguments;
    const bool typing = rest.removeAll(QStringLiteral("--typing")) > 0;
    const bool everyTool = rest.removeAll(QStringLiteral("--every-tool")) > 0 || typing;
    const QPixmap picture = rest.isEmpty() ? QPixmap::fromImage(testPicture(QSize(900, 560))) : QPixmap(rest.first());
    if (picture.isNull()) {
        QTextStream(stderr) << "annotate: cannot read the picture " << rest.value(0) << '\n';
        return nullptr;
    }
    auto* editor = new QMWidgets::ImageNoteEditor(nullptr);
    editor->slotSetPixmap(picture);
    if (everyTool) {
        // Drawn once the window is on screen, so every stroke is painted as a user would see it.
        QObject::connect(editor, &QMWidgets::ImageNoteEditor::shown, editor, [editor, typing] {
            QTimer::singleShot(50, editor, [=] { drawWithEveryTool(editor, !typing); });
        });
    }
    return editor;
}

const Gallery::Registration cropper({QStringLiteral("cropper"),
                                     QStringLiteral("cropper [x1,y1,x2,y2]"),
                                     {{}, {QStringLiteral("120,90,520,330")}},
                                     makeCropper});
const Gallery::Registration measurer({QStringLiteral("measurer"),
                                      QStringLiteral("measurer [x1,y1,x2,y2]"),
                                      {{},
                                       {QStringLiteral("300,200,120,90")},
                                       {QStringLiteral("100,100,340,250")},
                                       {QStringLiteral("40,40,43,60")}},
                                      makeMeasurer});

// The editor's drag thumbnail on its own, showing the test picture.
QWidget* makeDragPreview(const QStringList&)
{
    auto* preview = new QMWidgets::NoteEditDragPreview(nullptr);
    preview->slotSetPixmap(QPixmap::fromImage(testPicture(QSize(640, 400))));
    preview->resize(160, 100);
    return preview;
}

const Gallery::Registration annotator({QStringLiteral("annotate"),
                                       QStringLiteral("annotate [FILE] [--every-tool|--typing]"),
                                       {{}, {QStringLiteral("--every-tool")}, {QStringLiteral("--typing")}},
                                       makeAnnotator});
const Gallery::Registration dragPreview({QStringLiteral("dragpreview"), QStringLiteral("dragpreview"), {{}},
                                         makeDragPreview});

}  // namespace
}  // namespace ImageToolEntries
