/*
 * Sets names, sizes and window opacity on widgets handed in by the caller, and takes the desktop
 * picture that the capture frames work on. The opacity helpers share one formula and read the
 * setting at each call, so a changed setting shows only after they are called again.
 */
#include <QMWidgets/application/WidgetFunctions.h>

#include <QMWidgets/application/App.h>

#include <MTools/Os.h>

#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace QMWidgets {

namespace {
qreal opacityFromSetting(const QString& key)
{
    const int value = App::instance() ? App::instance()->setting(key, 35).toInt() : 35;
    // The default 35 gives 0.95 and 100 gives 0.3. Values of 30 or less reach 1.0 or more, which
    // Qt bounds to fully opaque.
    return 1.3 - value / 100.0;
}
}  // namespace

void setNameAndToolTip(QWidget* widget, const QString& name, const QString& toolTip)
{
    widget->setObjectName(name);
    if (!toolTip.isEmpty())
        widget->setToolTip(toolTip);
}

void styleAsPushButton(QPushButton* button)
{
    button->setObjectName(QStringLiteral("PushButton"));
    button->setFlat(true);
    button->setMinimumHeight(32);
}

void styleAsSquareButton(QPushButton* button)
{
    button->setFlat(true);
    button->setFixedSize(32, 32);
}

void applyDialogOpacity(QWidget* widget)
{
    widget->setWindowOpacity(opacityFromSetting(QStringLiteral("TransparencyParameters/ChartDialogs")));
}

void applyContextMenuOpacity(QWidget* widget)
{
    const qreal opacity = opacityFromSetting(QStringLiteral("TransparencyParameters/ContextMenus"));
    widget->setWindowOpacity(opacity);
    // The search is recursive but sees only menus that exist now; one added later keeps its own
    // opacity.
    for (QMenu* menu : widget->findChildren<QMenu*>())
        menu->setWindowOpacity(opacity);
}

QPixmap grabDesktop()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QPixmap();
    // ScreenCropper multiplies mouse points by this same factor before cutting from the picture,
    // so the two must change together. At 1.25 a width of 1920 becomes 2400.
    const double scale = Os::scaleFactor();
    const QRect geometry = screen->geometry();
    const int width = static_cast<int>(geometry.width() * scale);
    const int height = static_cast<int>(geometry.height() * scale);
    return screen->grabWindow(0, geometry.x(), geometry.y(), width, height);
}

}  // namespace QMWidgets
