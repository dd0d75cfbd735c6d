#include "ShotTaker.h"

#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace Gallery {

namespace {

// Children lay out and load their pictures in the turns after the first paint; a short wait
// lets the picture show what a user sees a moment after the window opens.
constexpr int SettleMilliseconds = 300;

}  // namespace

ShotTaker::ShotTaker(QWidget* window, const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_filePath(filePath)
{
    m_window->installEventFilter(this);
}

bool ShotTaker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Paint && !m_scheduled) {
        m_scheduled = true;
        QTimer::singleShot(SettleMilliseconds, this, SLOT(takeShot()));
    }
    return QObject::eventFilter(watched, event);
}

void ShotTaker::takeShot()
{
    const QPixmap picture = m_window->grab();
    emit taken(!picture.isNull() && picture.save(m_filePath));
}

}  // namespace Gallery
