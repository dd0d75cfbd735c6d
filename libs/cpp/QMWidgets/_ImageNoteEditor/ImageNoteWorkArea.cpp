#include <QMWidgets/_ImageNoteEditor/ImageNoteWorkArea.h>

#include <QMWidgets/_ImageNoteEditor/ImageNoteTools.h>
#include <QMWidgets/_ImageNoteEditor/NoteEditWidget.h>
#include <QMWidgets/application/App.h>
#include <QMWidgets/application/WidgetFunctions.h>
#include <QMWidgets/capture/PictureFile.h>
#include <QMWidgets/dialogs/FileDialog.h>
#include <QMWidgets/dialogs/MMessageBox.h>

#include <MGraphX/ImageEffects.h>

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QTextEdit>
#include <QTimer>

#include <cmath>

namespace QMWidgets {

namespace {

constexpr qreal HighlighterOpacity = 0.1;
// A note frame dragged no further than this (across plus down) gets the standard note size.
constexpr int SmallDrag = 100;
const QPoint StandardNoteCorner(219, 89);
const QPoint NoteTextInset(3, 3);
constexpr int SwitchBackMs = 100;

// Cursor pictures per tool, and whether their pure blue parts take the drawing colour.
struct CursorPicture
{
    const char* path;
    bool tinted;
};

CursorPicture cursorPicture(ImageNoteWorkArea::Mode mode)
{
    switch (mode) {
        case ImageNoteWorkArea::Pen:
            return {":/Pen_cur.png", true};
        case ImageNoteWorkArea::Eraser:
            return {":/Eraser_cur.png", false};
        case ImageNoteWorkArea::Highlighter:
            return {":/Highlighter_cur.png", true};
        case ImageNoteWorkArea::Rectangle:
            return {":/Rect_cur.png", true};
        case ImageNoteWorkArea::FilledRectangle:
            return {":/FilledRect_cur.png", true};
        case ImageNoteWorkArea::BlurRectangle:
            return {":/Blur_cur.png", false};
        case ImageNoteWorkArea::Oval:
            return {":/Oval_cur.png", true};
        case ImageNoteWorkArea::Line:
            return {":/Line_cur.png", true};
        case ImageNoteWorkArea::Arrow:
            return {":/Arrow_cur.png", true};
        case ImageNoteWorkArea::Text:
            return {":/Text_cur.png", true};
        default:
            return {nullptr, false};
    }
}

// Relative luminance as the usual contrast formula has it, 0 for black to 1 for white.
double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The note's text box is light for dark text and dark for light text, so what is typed can be
// read in any drawing colour.
QColor groundFor(const QColor& text)
{
    const QColor light(250, 250, 250);
    const QColor dark(40, 40, 40);
    return contrast(text, light) >= contrast(text, dark) ? light : dark;
}

void prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
}

// A segment without length (the press of a stroke) is a dot in the pen's cap shape; the toolkit
// draws nothing for a line of no length with round caps. Each segment is stroked on its own, so
// where translucent segments overlap they come out darker.
void drawSegments(QPainter& painter, const QList<QLine>& segments)
{
    QVector<QLine> lines;
    lines.reserve(segments.size());
    for (const QLine& segment : segments) {
        if (segment.p1() == segment.p2())
            painter.drawPoint(segment.p1());
        else
            lines.append(segment);
    }
    painter.drawLines(lines);
}

}  // namespace

ImageNoteWorkArea::ImageNoteWorkArea(QWidget* parent) : QWidget(parent)
{
    m_noteEditor = new NoteEditWidget(this);
    m_noteEditor->setAutoFillBackground(true);
    m_noteEditor->hide();
    connect(m_noteEditor, SIGNAL(cancelClicked()), this, SLOT(slotEditCanceled()));
    connect(m_noteEditor, SIGNAL(okClicked()), this, SLOT(slotEditAccepted()));
    updateNoteStyle();
    m_switchBack = new QTimer(this);
    m_switchBack->setObjectName(QStringLiteral("NoteSwitchBack"));
    m_switchBack->setSingleShot(true);
    m_switchBack->setInterval(SwitchBackMs);
    connect(m_switchBack, SIGNAL(timeout()), this, SLOT(slotSwitchToEdit()));
}

ImageNoteWorkArea::~ImageNoteWorkArea() = default;

QPixmap& ImageNoteWorkArea::resultPixmap()
{
    m_result = m_picture;
    if (!m_result.isNull()) {
        QPainter painter(&m_result);
        prepare(painter);
        painter.drawPixmap(0, 0, m_layer);
    }
    return m_result;
}

void ImageNoteWorkArea::updateNoteStyle()
{
    // The text box lets the note's own ground show through.
    const QColor ground = groundFor(m_color);
    QPalette palette = m_noteEditor->palette();
    palette.setColor(QPalette::Window, ground);
    m_noteEditor->setPalette(palette);
    m_noteEditor->textEdit()->setStyleSheet(
        QStringLiteral("QTextEdit{color: %1; background: %2;}").arg(m_color.name(), ground.name()));
}

void ImageNoteWorkArea::slotSetPixmap(const QPixmap& picture)
{
    m_modified = true;
    m_picture = picture;
    m_result = picture;
    setFixedSize(picture.size());
    m_layer = QPixmap(picture.size());
    m_layer.fill(QColor(0, 0, 0, 0));
    m_history.clear();
    emit redoAvailable(false);
    emit undoAvailable(false);
    update();
}

void ImageNoteWorkArea::slotSetMode(const Mode& mode)
{
    // A tool chosen while a finished note waits for the switch back to Text stays chosen.
    m_switchBack->stop();
    m_mode = mode;
}

void ImageNoteWorkArea::slotSetColor(const QColor& color)
{
    m_color = color;
    updateNoteStyle();
}

void ImageNoteWorkArea::slotSetFont(const QFont& font)
{
    m_font = font;
    updateNoteStyle();
}

void ImageNoteWorkArea::slotSetThikness(const int& thickness)
{
    m_thickness = thickness;
}

void ImageNoteWorkArea::slotSetDashLine(bool dashed)
{
    m_dashLine = dashed;
}

void ImageNoteWorkArea::slotSave()
{
    App* app = App::instance();
    const QString folder = app ? app->lastSaveDir() : QDir::homePath();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
    const QString suggested =
        QDir(folder).filePath(QStringLiteral("EditedScreenShot_") + stamp + QStringLiteral(".png"));
    const QString path = withPngExtension(FileDialog::getSaveFileName(
        this, tr("Save Picture"), suggested, QStringLiteral("*.png"), nullptr, QFileDialog::Options()));
    if (path.isEmpty())
        return;
    // Picture and drawing only: a note being typed is not part of the work yet.
    if (writePngFile(resultPixmap(), path))
        m_modified = false;
    else
        MMessageBox::warning(this, tr("Save Picture"),
                             tr("The picture could not be saved as %1.").arg(QDir::toNativeSeparators(path)),
                             QMessageBox::Ok, QMessageBox::Ok);
    if (app)
        app->setLastSaveDir(path);
}

QString ImageNoteWorkArea::withPngExtension(const QString& chosen)
{
    // A name typed without an extension still gives a file other programs open as a picture.
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    const QString path = chosen + QStringLiteral(".png");
    // The dialog asked about replacing the name as typed, not this one.
    if (QFileInfo::exists(path)
        && MMessageBox::question(this, tr("Save Picture"),
                                 tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
                                 QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return QString();
    return path;
}

void ImageNoteWorkArea::slotUndo()
{
    if (m_history.undo(m_layer)) {
        repaint();
        emit changed();
    }
    emit undoAvailable(m_history.canUndo());
    emit redoAvailable(m_history.canRedo());
}

void ImageNoteWorkArea::slotRedo()
{
    if (m_history.redo(m_layer)) {
        repaint();
        emit changed();
    }
    emit redoAvailable(m_history.canRedo());
    emit undoAvailable(m_history.canUndo());
}

void ImageNoteWorkArea::slotEditCanceled()
{
    if (!qobject_cast<QWidget*>(sender()))
        return;
    m_noteEditor->textEdit()->clear();
    endNoteEditing(TextCanceled);
}

void ImageNoteWorkArea::slotEditAccepted()
{
    if (!qobject_cast<QWidget*>(sender()))
        return;
    endNoteEditing(TextAccepted);
}

void ImageNoteWorkArea::slotSwitchToEdit()
{
    m_mode = Text;
}

void ImageNoteWorkArea::endNoteEditing(Mode mode)
{
    m_noteEditor->hide();
    m_mode = mode;
    repaint();
    m_switchBack->start();
}

void ImageNoteWorkArea::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        m_pressed = true;
        m_press = m_previous = m_current = event->pos();
        // An area has nothing to show until the pointer moves off its first corner.
        m_dirty = !drawsAnArea();
        update();
    }
    QWidget::mousePressEvent(event);
}

void ImageNoteWorkArea::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the end of a left-button drag finishes a shape; other buttons draw nothing.
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_previous = m_current;
        m_pressed = false;
        m_current = event->pos();
        // A click with an area tool, or a drag back to where it began, spans no area: nothing is
        // drawn, nothing changes, and the preview of the drag goes away.
        m_dirty = !drawsAnArea() || m_current != m_press;
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void ImageNoteWorkArea::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        m_previous = m_current;
        m_pressed = true;
        m_current = event->pos();
        m_dirty = true;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void ImageNoteWorkArea::enterEvent(QEvent* event)
{
    m_overrideCursor.set(toolCursor());
    QWidget::enterEvent(event);
}

void ImageNoteWorkArea::leaveEvent(QEvent* event)
{
    m_overrideCursor.release();
    QWidget::leaveEvent(event);
}

void ImageNoteWorkArea::hideEvent(QHideEvent* event)
{
    m_overrideCursor.release();
    QWidget::hideEvent(event);
}

QCursor ImageNoteWorkArea::toolCursor() const
{
    const CursorPicture cursor = cursorPicture(m_mode);
    if (!cursor.path) {
        qDebug("Default");
        return QCursor(Qt::ArrowCursor);
    }
    QImage picture(QString::fromLatin1(cursor.path));
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    if (cursor.tinted)
        picture = MGraphX::recolorImage(picture, QColor(0, 0, 255), m_color);
    return QCursor(QPixmap::fromImage(picture));
}

bool ImageNoteWorkArea::isFreeHand() const
{
    return m_mode == Pen || m_mode == Eraser || m_mode == Highlighter;
}

bool ImageNoteWorkArea::drawsAnArea() const
{
    return m_mode == Rectangle || m_mode == FilledRectangle || m_mode == BlurRectangle || m_mode == Oval
           || m_mode == FilledOval;
}

void ImageNoteWorkArea::paintEvent(QPaintEvent* event)
{
    const bool commit = m_dirty && !m_pressed;
    if (commit && !m_noteEditor->isVisible())
        recordUndoStep();
    QWidget::paintEvent(event);
    if (m_mode <= Arrow)
        m_noteEditor->hideEditor();
    if (commit || m_mode == TextAccepted)
        commitToLayer();

    QPainter painter(this);
    prepare(painter);
    painter.drawPixmap(0, 0, m_picture);
    if (m_mode == Eraser && m_pressed && m_dirty) {
        drawFreeHandPreview(painter);
    } else {
        painter.drawPixmap(0, 0, m_layer);
        if (m_mode == Text)
            drawTextFrame(painter, commit);
        else if (m_pressed && m_dirty)
            isFreeHand() ? drawFreeHandPreview(painter) : drawShape(painter);
    }
    painter.end();

    if (m_dirty || m_mode == TextAccepted) {
        m_modified = true;
        emit changed();
    }
    m_dirty = false;
}

void ImageNoteWorkArea::recordUndoStep()
{
    const bool couldRedo = m_history.canRedo();
    m_history.record(m_layer);
    emit undoAvailable(true);
    // On a picture larger than the history's budget the step ahead may have had to go.
    if (couldRedo && !m_history.canRedo())
        emit redoAvailable(false);
}

void ImageNoteWorkArea::commitToLayer()
{
    if (m_layer.isNull() || m_mode == Text || m_mode == TextCanceled)
        return;
    if (m_mode == TextAccepted) {
        drawAcceptedNote();
        return;
    }
    QPainter painter(&m_layer);
    prepare(painter);
    if (isFreeHand()) {
        if (m_mode == Eraser) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.setPen(ImageNoteTools::eraserPen(m_thickness));
        } else if (m_mode == Highlighter) {
            painter.setOpacity(HighlighterOpacity);
            painter.setPen(ImageNoteTools::highlighterPen(m_color, m_thickness));
        } else {
            painter.setPen(ImageNoteTools::penToolPen(m_color, m_thickness, m_dashLine));
        }
        drawSegments(painter, m_segments);
        m_segments.clear();
        return;
    }
    drawShape(painter);
}

void ImageNoteWorkArea::drawFreeHandPreview(QPainter& painter)
{
    m_segments.append(QLine(m_previous, m_current));
    if (m_mode == Eraser) {
        QPixmap erased = m_layer;
        if (!erased.isNull()) {
            QPainter eraser(&erased);
            prepare(eraser);
            eraser.setCompositionMode(QPainter::CompositionMode_Source);
            eraser.setPen(ImageNoteTools::eraserPen(m_thickness));
            drawSegments(eraser, m_segments);
        }
        painter.drawPixmap(0, 0, erased);
        return;
    }
    if (m_mode == Highlighter) {
        painter.setOpacity(HighlighterOpacity);
        painter.setPen(ImageNoteTools::highlighterPen(m_color, m_thickness));
    } else {
        painter.setPen(ImageNoteTools::penToolPen(m_color, m_thickness, m_dashLine));
    }
    drawSegments(painter, m_segments);
}

void ImageNoteWorkArea::drawShape(QPainter& painter)
{
    const QPen pen = ImageNoteTools::toolPen(m_color, m_thickness, m_dashLine);
    const QRect area = rectBetween(m_press, m_current);
    switch (m_mode) {
        case Rectangle:
            painter.setPen(pen);
            painter.drawRect(area);
            break;
        case FilledRectangle:
            painter.setPen(pen);
            painter.setBrush(ImageNoteTools::fillColour(m_color));
            painter.drawRect(area);
            break;
        case BlurRectangle: {
            const QRect inside = area & m_picture.rect();
            if (!inside.isEmpty())
                painter.drawImage(inside.topLeft(), ImageNoteTools::blurredPatch(m_picture, inside));
            break;
        }
        case Oval:
            painter.setPen(pen);
            painter.drawEllipse(area);
            break;
        case FilledOval:
            painter.setPen(ImageNoteTools::filledOvalPen(pen, area));
            painter.setBrush(ImageNoteTools::fillColour(m_color));
            painter.drawEllipse(area);
            break;
        case Line:
            painter.setPen(pen);
            painter.drawLine(m_press, m_current);
            break;
        case Arrow:
            painter.setPen(pen);
            ImageNoteTools::drawArrow(painter, m_press, m_current);
            break;
        default:
            break;
    }
}

void ImageNoteWorkArea::drawTextFrame(QPainter& painter, bool released)
{
    if (!m_pressed && !released)
        return;
    if (released)
        placeNoteEditor();
    painter.drawRect(rectBetween(m_press, m_current));
}

void ImageNoteWorkArea::placeNoteEditor()
{
    const QPoint drag = m_current - m_press;
    QRect frame;
    if (drag.manhattanLength() <= SmallDrag) {
        m_current = m_press + StandardNoteCorner;
        frame = QRect(m_press, m_current);
    } else {
        frame = rectBetween(m_press, m_current);
    }
    frame = keptInView(frame);
    // The note is drawn where the editor stood.
    m_press = frame.topLeft();
    m_current = frame.bottomRight();
    m_noteEditor->showEditor();
    m_noteEditor->setGeometry(frame);
}

QRect ImageNoteWorkArea::visibleArea() const
{
    // Inside a scroll area only the part within the viewport and the windows around it shows.
    QRect area = rect();
    for (const QWidget* outer = parentWidget(); outer; outer = outer->parentWidget()) {
        area &= QRect(mapFrom(outer, QPoint(0, 0)), outer->size());
        if (outer->isWindow())
            break;
    }
    return area.isEmpty() ? rect() : area;
}

QRect ImageNoteWorkArea::keptInView(const QRect& frame) const
{
    // Moved, not shrunk, so the text box and its buttons show whole; a frame larger than the
    // view keeps its upper left corner in view.
    const QRect view = visibleArea();
    QRect kept = frame;
    kept.moveRight(qMin(kept.right(), view.right()));
    kept.moveBottom(qMin(kept.bottom(), view.bottom()));
    kept.moveLeft(qMax(kept.left(), view.left()));
    kept.moveTop(qMax(kept.top(), view.top()));
    return kept;
}

void ImageNoteWorkArea::drawAcceptedNote()
{
    QTextEdit* edit = m_noteEditor->textEdit();
    QPainter painter(&m_layer);
    prepare(painter);
    painter.setFont(edit->currentFont());
    painter.setPen(ImageNoteTools::toolPen(m_color, m_thickness, m_dashLine));
    // Whichever way the frame was dragged, the text starts just inside its upper left corner.
    QRect box = rectBetween(m_press, m_current);
    box.setTopLeft(box.topLeft() + NoteTextInset);
    painter.drawText(box, Qt::TextWordWrap, edit->toPlainText());
    edit->clear();
}

}  // namespace QMWidgets
