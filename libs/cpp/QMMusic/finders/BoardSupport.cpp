/*
 * Carries out the steps the boards share: mode buttons, proportions, mapping of presses, the
 * training mask, painting and sound. A press is rounded to a widget pixel and scaled into a
 * reference space of fixed size, so that boxes laid out once fit a board of any size. For
 * training, a random column picks the part of the highlight that stays visible. No state is kept
 * here, but the random generator and the audio pool are shared with the rest of the process.
 */
#include <QMMusic/finders/BoardSupport.h>

#include <QMMultiMedia/AudioPoolPlayer.h>
#include <QMWidgets/application/App.h>

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace QMMusic::BoardSupport {

namespace {

constexpr int PoolVolume = 50;
constexpr int MarkThreshold = 50;
constexpr double BandHalfWidth = 40.0;

QPushButton* modeButton(const QString& text, const char* objectName)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(objectName));
    button->setFlat(true);
    button->setMinimumHeight(32);
    button->setMinimumWidth(96);
    button->setCheckable(true);
    return button;
}

bool isMarked(QRgb pixel)
{
    // Green and alpha are not looked at, so black and pure green pixels do not count as marks.
    return qBlue(pixel) > MarkThreshold || qRed(pixel) > MarkThreshold;
}

// The column of the first marked pixel met from x0 on in the given direction, for every row;
// the last row that has one decides. `found` stays as it was when no row has one.
int scanForMark(const QImage& image, int x0, int step, int found)
{
    for (int y = 0; y < image.height(); ++y) {
        // Reading the row as QRgb needs 32 bits a pixel, which is why maskedForTraining converts
        // the image first.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = x0; x >= 0 && x < image.width(); x += step) {
            if (isMarked(line[x])) {
                found = x;
                // Ends this row only. The rows below are still scanned and overwrite the result,
                // so the lowest marked row wins.
                break;
            }
        }
    }
    return found;
}

}  // namespace

QPushButton* addModeButtons(QFrame* board, const QString& findNoteText, const QString& trainingText)
{
    QPushButton* findNote = modeButton(findNoteText, "DualButtonLeft");
    QPushButton* training = modeButton(trainingText, "DualButtonRight");
    findNote->setChecked(true);
    // QFrame does not declare these signals, so they are connected by name and looked up at run
    // time. The spelling "traningSelected" has to match the board's signal exactly.
    QObject::connect(training, SIGNAL(clicked()), board, SIGNAL(traningSelected()));
    QObject::connect(findNote, SIGNAL(clicked()), board, SIGNAL(findNoteSelected()));

    auto* group = new QButtonGroup(board);
    group->addButton(training);
    group->addButton(findNote);
    group->setExclusive(true);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addStretch(1);
    buttons->addWidget(findNote);
    buttons->addWidget(training);
    buttons->addStretch(1);
    // Installing the layout on the board makes the board the parent of both buttons, which were
    // created without one.
    auto* layout = new QVBoxLayout(board);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return training;
}

float aspectRatioOf(const QPixmap& picture)
{
    // A null pixmap measures 0 by 0, and dividing by its height must be avoided.
    if (picture.width() <= 0 || picture.height() <= 0)
        return float(BoardReferenceWidth) / float(BoardReferenceHeight);
    return float(picture.width()) / float(picture.height());
}

int heightFor(int width, float aspectRatio)
{
    return int(float(width) / aspectRatio);
}

void followWidth(QWidget* board, float aspectRatio)
{
    // The width is read at this moment, so a later change of width needs another call.
    board->setFixedHeight(heightFor(board->width(), aspectRatio));
}

QPoint pressPosition(const QMouseEvent* event)
{
    return QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
}

QPoint referencePoint(int x, int y, const QSize& widgetSize)
{
    // isEmpty is true when either side is 0 or less, so the division in referencePosition never
    // meets a zero.
    if (widgetSize.isEmpty())
        return QPoint(-BoardReferenceWidth, -BoardReferenceHeight);
    const QPointF position = referencePosition(x, y, widgetSize);
    return QPoint(int(position.x()), int(position.y()));
}

QPointF referencePosition(int x, int y, const QSize& widgetSize)
{
    if (widgetSize.isEmpty())
        return QPointF(-BoardReferenceWidth, -BoardReferenceHeight);
    // The coordinate turns into a double before it is multiplied, which keeps the fraction. The
    // middle of the widget lands in the middle of the reference space at any size.
    return QPointF(double(x) * BoardReferenceWidth / widgetSize.width(),
                   double(y) * BoardReferenceHeight / widgetSize.height());
}

int seededDraw(int count)
{
    if (count <= 0)
        return -1;
    // The seed lies between 0 and 999, so two draws with the same count in the same millisecond
    // give the same index.
    std::srand(unsigned(QTime::currentTime().msec()));
    return std::rand() % count;
}

QPixmap maskedForTraining(const QPixmap& highlight, qreal devicePixelRatio)
{
    // Painting on the copy detaches it, so the caller's highlight stays whole.
    QPixmap masked = highlight;
    if (masked.width() <= 0 || masked.height() <= 0)
        return masked;
    // At a ratio below 1 the painter works in the picture's own pixels.
    masked.setDevicePixelRatio(1.0 / devicePixelRatio);
    const int x0 = seededDraw(masked.width());
    const QImage image = masked.toImage().convertToFormat(QImage::Format_ARGB32);
    int mark = scanForMark(image, x0, -1, -1);
    // The left scan leaves -1 when it meets no mark. The right scan starts from that value and
    // keeps it if it finds nothing either.
    if (mark <= 0)
        mark = scanForMark(image, x0, 1, mark);

    // A mark at column 100 with a ratio of 2 gives a band from 20 to 180.
    const int left = int(std::trunc(mark - BandHalfWidth * devicePixelRatio));
    const int right = int(std::trunc(mark + BandHalfWidth * devicePixelRatio));
    QPainter painter(&masked);
    // Source mode replaces pixels with the transparent brush. The default mode would blend it over
    // them and change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 0));
    if (left > 0)
        painter.drawRect(QRect(0, 0, left, masked.height()));
    // The rectangle reaches past the right edge, where the painter clips it. When the band already
    // ends beyond the picture there is nothing to clear.
    if (right < masked.width())
        painter.drawRect(QRect(right, 0, masked.width(), masked.height()));
    return masked;
}

void paintBoard(QWidget* board, const QPixmap& picture, const QPixmap& highlight)
{
    // A widget can only be painted during its paint event, so the board has to call this from
    // there.
    QPainter painter(board);
    const QRect area(0, 0, board->width(), board->height());
    painter.drawPixmap(area, picture);
    if (highlight.isNull())
        return;
    const qreal ratio = QMWidgets::App::devicePixelRatio();
    const QSize devicePixels(int(board->width() * ratio), int(board->height() * ratio));
    // Keeping the proportion may give a picture slightly smaller than the board. Drawing it into
    // the same area stretches it, so it still lines up with the board picture.
    painter.drawPixmap(area, highlight.scaled(devicePixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void playNote(const QString& instrument, const QString& display)
{
    const QMWidgets::App* app = QMWidgets::App::instance();
    // Without an application object a relative folder is used. Its closing slash is needed,
    // because boardSamplePath adds none.
    const QString resources = app ? app->resourcesPath() : QStringLiteral("Resources/");
    QMMultiMedia::AudioPoolPlayer::instance()->play(boardSamplePath(resources, instrument, display));
}

void setPoolVolume()
{
    QMMultiMedia::AudioPoolPlayer::instance()->setVolume(PoolVolume);
}

}  // namespace QMMusic::BoardSupport
