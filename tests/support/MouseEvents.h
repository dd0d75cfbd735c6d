#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QVector>
#include <QWidget>

#include <functional>

namespace TestSupport {

// A mouse event as the window system delivers it, with the held buttons set. (QTest's mouseMove
// on a widget only moves the cursor, so a drag never reaches the widget with a button held.)
inline void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Presses at the first point, moves through the others and releases at the last, running
// afterEach (a repaint, say) after every event. The release carries the given modifiers.
inline void drag(QWidget* widget, const QVector<QPoint>& path, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers releaseModifiers = Qt::NoModifier, const std::function<void()>& afterEach = {})
{
    if (path.isEmpty())
        return;
    const auto after = [&] {
        if (afterEach)
            afterEach();
    };
    sendMouse(widget, QEvent::MouseButtonPress, path.first(), button, button);
    after();
    for (int i = 1; i < path.size(); ++i) {
        sendMouse(widget, QEvent::MouseMove, path.at(i), Qt::NoButton, button);
        after();
    }
    sendMouse(widget, QEvent::MouseButtonRelease, path.last(), button, Qt::NoButton, releaseModifiers);
    after();
}

}  // namespace TestSupport
