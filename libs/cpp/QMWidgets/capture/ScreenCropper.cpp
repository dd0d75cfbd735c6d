/*
 * Freezes the desktop into a picture, lets the user drag a rectangle over it and cuts that part
 * out. grabScreen() starts a round; press and move events record two corners in frame coordinates,
 * and the release cuts the crop, closes the frame and emits done(). Nothing goes to disk until
 * slotSave() is called, which writes the crop of the last release. Crops are cut from
 * m_screenGrab, while m_background is the copy that paintEvent() draws.
 */
#include <QMWidgets/capture/ScreenCropper.h>

#include <QMWidgets/application/WidgetFunctions.h>
#include <QMWidgets/capture/PictureFile.h>
#include <QMWidgets/dialogs/MMessageBox.h>

#include <MTools/Os.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>

namespace QMWidgets {

namespace {

// Room between the instruction box's outline and its text.
constexpr int InstructionPadding = 8;

QString firstLocation(QStandardPaths::StandardLocation location)
{
    // value(0) gives an empty string when the system reports no such folder, and
    // isWritableFolder() then turns it down.
    return QStandardPaths::standardLocations(location).value(0);
}

bool isWritableFolder(const QString& path)
{
    const QFileInfo folder(path);
    return !path.isEmpty() && folder.isDir() && folder.isWritable();
}

}  // namespace

ScreenCropper::ScreenCropper(QWidget* parent) : QFrame(parent)
{
    auto* closeAction = new QAction(tr("Close"), this);
    closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
    // Slots run in the order they were connected, so closed() goes out before escaped().
    connect(closeAction, SIGNAL(triggered()), this, SLOT(slotClose()));
    connect(closeAction, SIGNAL(triggered()), this, SIGNAL(escaped()));
    addAction(closeAction);
    // A crop saved before any language change still lands in a folder that exists.
    updateSaveLocation();
}

ScreenCropper::~ScreenCropper() = default;

void ScreenCropper::setText(const QString& text)
{
    m_customText = text;
}

void ScreenCropper::setShowMode(int mode)
{
    // Takes effect at the next showByMode(), not on a frame already on screen.
    m_showMode = mode;
}

QPixmap ScreenCropper::croppedPixmap() const
{
    return m_crop;
}

void ScreenCropper::refreshBackground()
{
    m_background = m_screenGrab;
}

QString ScreenCropper::defaultText() const
{
    return tr("Select the area you want to crop.\n") + tr("The image file will be saved ") + m_locationText
           + QStringLiteral("\n") + tr("Hold [ALT] to go, after screenshot is done, to its location\n")
           + tr("Press [ESC] to cancel this operation");
}

QString ScreenCropper::shortText() const
{
    return tr("Select the area you want to crop. \n") + tr("(to cancel this operation press ESC button)");
}

// The constructor's call runs this version even for a derived class, because virtual calls do not
// reach overrides while the base is being built.
void ScreenCropper::updateSaveLocation()
{
    const QString desktop = firstLocation(QStandardPaths::DesktopLocation);
    if (isWritableFolder(desktop)) {
        m_saveFolder = desktop;
        m_locationText = tr("on Desktop");
    } else {
        m_saveFolder = firstLocation(QStandardPaths::HomeLocation);
        m_locationText = tr("in Home Location");
    }
}

void ScreenCropper::grabScreen()
{
    m_selecting = false;
    // Taken before the frame is shown, otherwise the frame itself would cover the desktop in the
    // picture.
    m_screenGrab = grabDesktop();
    showByMode();
    raise();
    activateWindow();
    m_background = m_screenGrab;
    repaint();
    setFocus();
    takeCrossCursor();
}

void ScreenCropper::slotClose()
{
    m_overrideCursor.release();
    m_selecting = false;
    showByMode();
    hide();
    emit closed();
}

void ScreenCropper::slotSave()
{
    // Dashes separate the time because Windows allows no colons in file names; hh runs from 00 to
    // 23 here.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
    const QString path = m_saveFolder + QStringLiteral("/ScreenShot_") + stamp + QStringLiteral(".png");
    if (!writePngFile(m_crop, path)) {
        MMessageBox::warning(this, tr("Screenshot"),
                             tr("The screenshot could not be saved as %1.").arg(QDir::toNativeSeparators(path)),
                             QMessageBox::Ok, QMessageBox::Ok);
        // The crop stays in m_crop and saved() is not emitted, so the owner can call slotSave()
        // again.
        return;
    }
    if (m_openLocation)
        Os::showInExplorer(path);
    emit saved();
}

void ScreenCropper::mousePressEvent(QMouseEvent* event)
{
    // Both corners start at the press point, so the repaint below does not show the rectangle of
    // the previous drag.
    m_x1 = m_x2 = event->pos().x();
    m_y1 = m_y2 = event->pos().y();
    m_selecting = true;
    QFrame::mousePressEvent(event);
    repaint();
}

void ScreenCropper::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->modifiers() & Qt::AltModifier)
        m_openLocation = true;
    // The corners are in frame coordinates but the picture was grabbed at the scaled size. With a
    // factor of 1.5 a press at (100, 40) becomes (150, 60) in the picture. The second corner is
    // the one from the last move event.
    const double k = Os::scaleFactor();
    const QPoint press(static_cast<int>(m_x1 * k), static_cast<int>(m_y1 * k));
    const QPoint current(static_cast<int>(m_x2 * k), static_cast<int>(m_y2 * k));
    m_crop = m_screenGrab.copy(rectBetween(press, current));
    // The frame is hidden before done() goes out, so a receiver that opens a window is not covered
    // by it. Both overloads are emitted, the one carrying the crop first.
    slotClose();
    emit done(m_crop);
    emit done();
}

void ScreenCropper::mouseMoveEvent(QMouseEvent* event)
{
    QFrame::mouseMoveEvent(event);
    m_x2 = event->pos().x();
    m_y2 = event->pos().y();
    repaint();
}

void ScreenCropper::keyPressEvent(QKeyEvent* event)
{
    QFrame::keyPressEvent(event);
    if (event->key() == Qt::Key_Return)
        m_openLocation = true;
}

void ScreenCropper::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPen edgePen(QColor(255, 255, 255, 128), 7, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(edgePen);
    painter.setBrush(Qt::black);
    painter.drawRect(0, 0, width(), height());
    // Drawing into rect() stretches the picture to the frame, so a grab larger than the frame by
    // the scale factor still fits it. With a null picture the black ground stays.
    painter.drawPixmap(rect(), m_background);
    // Without this the second outline would fill the frame black and hide the picture.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width(), height());
    if (m_selecting) {
        painter.setPen(QPen(QColor(210, 210, 210), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // Alpha 100 of 255 keeps the picture visible through the selection.
        painter.setBrush(QColor(10, 10, 80, 100));
        painter.drawRect(selection());
        return;
    }
    paintInstructions(painter, 20, 3.7, true);
}

void ScreenCropper::resizeEvent(QResizeEvent* event)
{
    m_background = m_screenGrab;
    QFrame::resizeEvent(event);
}

void ScreenCropper::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from closing the frame, so the same object can serve the next
    // grabScreen().
    event->ignore();
    hide();
}

void ScreenCropper::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
}

void ScreenCropper::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // m_locationText holds text already translated, so it must be built again, while the tr()
    // calls in defaultText() follow the new language at the next paint.
    if (event->type() == QEvent::LanguageChange)
        updateSaveLocation();
}

void ScreenCropper::showByMode()
{
    if (m_showMode == 0)
        showFullScreen();
    else if (m_showMode == 1)
        showMaximized();
    else
        show();
}

QRect ScreenCropper::selection() const
{
    return rectBetween(QPoint(m_x1, m_y1), QPoint(m_x2, m_y2));
}

QString ScreenCropper::instructionText() const
{
    return m_customText.isEmpty() ? defaultText() : m_customText;
}

void ScreenCropper::paintInstructions(QPainter& painter, int pixelSize, double sideDivisor, bool antialiased) const
{
    QFont font = painter.font();
    // The size must be set on the painter before the text is measured below, since fontMetrics()
    // reports on the painter's current font.
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setPen(QPen(QColor(200, 200, 200), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QColor(0, 0, 0, 180));
    // A frame of 1920 by 1080 with divisor 3.7 gives side 518 and top 432, so a box of 884 by 216.
    // The divisor must be above 2, or the two margins leave no width.
    const int top = static_cast<int>(height() / 2.5);
    const int side = static_cast<int>(width() / sideDivisor);
    QRect box(side, top, width() - 2 * side, height() - 2 * top);
    // On a small screen the box would be lower than its text: it grows about its middle, so no
    // line runs over its edges.
    const int textHeight =
        painter.fontMetrics().boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, instructionText()).height();
    const int needed = textHeight + 2 * InstructionPadding;
    // In that frame a text 300 high needs 316, more than 216, so the box moves up to (1080 - 316)
    // / 2 = 382 and stays centred.
    if (needed > box.height())
        box = QRect(side, (height() - needed) / 2, box.width(), needed);
    painter.drawRoundedRect(box, 5, 20, Qt::RelativeSize);
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, instructionText());
}

void ScreenCropper::takeCrossCursor()
{
    setCursor(Qt::CrossCursor);
    // slotClose() releases this again; a new way of ending the selection has to do the same.
    m_overrideCursor.set(Qt::CrossCursor);
}

}  // namespace QMWidgets
