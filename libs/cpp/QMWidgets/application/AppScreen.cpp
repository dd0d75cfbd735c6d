// The application object and the screen: desktop measurements, the main window with its overlay,
// activation, synthetic clicks and widget search.

#include <QMWidgets/application/App.h>

#include <QMWidgets/window/BlenderWidget.h>

#include <QDesktopWidget>
#include <QMouseEvent>
#include <QScreen>

#include <optional>

namespace QMWidgets {

namespace {

// While this holds a size, desktopSize() returns it, so the small-screen, shortest-side and
// orientation answers follow it too. devicePixelRatio() still asks the real screen.
std::optional<QSize> g_screenSizeOverride;

}  // namespace

// ---------------------------------------------------------------------------
// Screen measurements
// ---------------------------------------------------------------------------

void App::setScreenSizeOverride(const QSize& size)
{
    // A QSize is valid when both sides are 0 or more, so passing QSize() removes the override,
    // while 0 x 0 is kept as a size.
    if (size.isValid())
        g_screenSizeOverride = size;
    else
        g_screenSizeOverride.reset();
}

QSize App::desktopSize()
{
    if (g_screenSizeOverride)
        return *g_screenSizeOverride;
    return QApplication::desktop()->size();
}

// One short side is enough: 479 x 800 is small, 480 x 800 is not.
bool App::isSmallScreen()
{
    const QSize size = desktopSize();
    return size.width() < 480 || size.height() < 480;
}

int App::shortestScreenSide()
{
    const QSize size = desktopSize();
    return size.width() < size.height() ? size.width() : size.height();
}

bool App::isLandscape()
{
    const QSize size = desktopSize();
    return size.width() > size.height();
}

// Defined as the opposite of landscape, so a square screen counts as portrait and exactly one of
// the two is true for a given size.
bool App::isPortrait()
{
    return !isLandscape();
}

qreal App::devicePixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // There may be no primary screen, in which case a neutral factor of 1.0 is returned.
    return screen ? screen->devicePixelRatio() : 1.0;
}

// ---------------------------------------------------------------------------
// Main window, overlay and activation
// ---------------------------------------------------------------------------

void App::setMainWidget(QWidget* widget)
{
    m_mainWidget = widget;
    // The former overlay is only let go of here, not deleted: it is a child of the former main
    // window and is destroyed with it.
    m_blender = nullptr;
    // Without a main window an overlay would be a stray top-level window of its own.
    if (!widget)
        return;
    m_blender = new BlenderWidget(nullptr);
    m_blender->setObjectName(QStringLiteral("MainWidgetBlender"));
    m_blender->setParent(widget);
    // An explicit hide keeps the overlay from appearing together with its parent when the main
    // window is shown.
    m_blender->hide();
}

// Both pointers must be set; the two callers check that first. The size is copied from the window
// at this moment, so a later resize reaches the overlay only at the next call. Raising puts it
// above its sibling widgets.
void App::showBlender()
{
    m_blender->setFixedSize(m_mainWidget->width(), m_mainWidget->height());
    m_blender->show();
    m_blender->raise();
}

void App::slotSetBlendMainWidget(bool on)
{
    if (!m_mainWidget || !m_blender)
        return;
    if (on)
        showBlender();
    else
        m_blender->hide();
}

// The focus widgets themselves do not matter, only which window is active. The main window is
// covered while a dialog is active, and also when activeWindow() is null because another program
// has the focus.
void App::slotFocusChanged(QWidget*, QWidget*)
{
    if (!m_mainWidget || !m_blender)
        return;
    if (QApplication::activeWindow() == m_mainWidget)
        m_blender->hide();
    else
        showBlender();
}

// Sees the events Qt delivers through the application. The flag changes before the signal goes
// out, so connected slots find the new state. The event then goes on to the base class in every
// case, whose result is returned.
bool App::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::ApplicationActivate) {
        m_isInactive = false;
        emit applicationActivated();
    } else if (event->type() == QEvent::ApplicationDeactivate) {
        m_isInactive = true;
        emit applicationDeactivated();
    }
    return QApplication::notify(receiver, event);
}

// ---------------------------------------------------------------------------
// Synthetic clicks and widget search
// ---------------------------------------------------------------------------

namespace {
void postMouseEvent(QEvent::Type type, QWidget* widget, int x, int y, Qt::MouseButton button,
                    Qt::MouseButtons buttons)
{
    if (!widget)
        return;
    const QPointF local(x, y);
    // postEvent needs a heap event and takes ownership of it. Delivery waits for the event loop,
    // and Qt drops the event if the widget is destroyed first.
    QCoreApplication::postEvent(widget, new QMouseEvent(type, local, widget->mapToGlobal(QPoint(x, y)), button,
                                                        buttons, Qt::NoModifier));
}
}  // namespace

void App::postMousePress(QWidget* widget, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    postMouseEvent(QEvent::MouseButtonPress, widget, x, y, button, buttons);
}

void App::postMouseRelease(QWidget* widget, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    postMouseEvent(QEvent::MouseButtonRelease, widget, x, y, button, buttons);
}

// A negative coordinate stands for the middle of that axis, each axis on its own: in a widget of
// 100 x 40, (-1, 5) becomes (50, 5). Without a widget a negative coordinate becomes 0.
QPoint App::clickPoint(QWidget* widget, int x, int y)
{
    const QSize size = widget ? widget->size() : QSize(0, 0);
    return QPoint(x < 0 ? size.width() / 2 : x, y < 0 ? size.height() / 2 : y);
}

void App::postClick(QWidget* widget, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    if (!widget)
        return;
    const QPoint point = clickPoint(widget, x, y);
    // Press and release are queued with equal priority, so they arrive in this order, after
    // postClick has returned.
    postMousePress(widget, point.x(), point.y(), button, buttons);
    postMouseRelease(widget, point.x(), point.y(), button, buttons);
}

// Searches the whole tree below the ancestor, not just its direct children. An object is not its
// own descendant, and a null on either side gives false.
bool App::isDescendant(QObject* object, QObject* ancestor)
{
    if (!object || !ancestor)
        return false;
    return ancestor->findChildren<QObject*>().contains(object);
}

// Compares the exact class name, including its namespace; a subclass does not match its base name.
// Returns null when nothing fits.
QWidget* App::findWidget(const QString& className)
{
    QWidget* result = nullptr;
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (QString::fromLatin1(topLevel->metaObject()->className()) == className)
            return topLevel;
        for (QWidget* child : topLevel->findChildren<QWidget*>()) {
            if (QString::fromLatin1(child->metaObject()->className()) == className) {
                // Only the inner loop ends here. The search goes on because a top-level window
                // that matches takes precedence over a child found earlier; among children, the
                // one from the last window with a match wins.
                result = child;
                break;
            }
        }
    }
    return result;
}

}  // namespace QMWidgets
