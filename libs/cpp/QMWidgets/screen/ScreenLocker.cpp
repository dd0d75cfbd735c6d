/*
 * Keeps the screen covered and the input devices grabbed by repeating one routine, applyLock(),
 * from a timer and from the lock slots. The timer belongs to the locker and starts in the
 * constructor, so locking needs no call from outside, just a running event loop.
 */
#include <QMWidgets/screen/ScreenLocker.h>

#include <QBoxLayout>
#include <QPushButton>
#include <QTimer>

namespace QMWidgets {

namespace {
constexpr int LockIntervalMilliseconds = 10;
const Qt::WindowFlags LockFlags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}  // namespace

ScreenLocker::ScreenLocker(QWidget* parent)
    : QLabel(parent)
    , m_unlockButton(new QPushButton(QStringLiteral("Unlock")))
    , m_lockTimer(new QTimer(this))
{
    m_unlockButton->hide();
    auto* layout = new QVBoxLayout;
    layout->addWidget(m_unlockButton);
    setLayout(layout);

    m_lockTimer->setInterval(LockIntervalMilliseconds);
    connect(m_lockTimer, SIGNAL(timeout()), this, SLOT(slotCheck()));
    connect(m_unlockButton, SIGNAL(clicked()), this, SLOT(slotReleaseInputDevices()));
    m_lockTimer->start();
}

ScreenLocker::~ScreenLocker() = default;

void ScreenLocker::showUnlockButton()
{
    m_unlockButton->show();
}

void ScreenLocker::slotLock()
{
    applyLock();
}

void ScreenLocker::slotCheck()
{
    applyLock();
}

void ScreenLocker::slotTest()
{
    applyLock();
}

// Both devices are released before unlocked() goes out, so its directly connected receivers run
// after the release.
void ScreenLocker::slotReleaseInputDevices()
{
    m_unlockButton->releaseKeyboard();
    m_unlockButton->releaseMouse();
    emit unlocked();
}

void ScreenLocker::slotFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old)
    Q_UNUSED(now)
}

// Re-applied a hundred times a second, so only what was lost is done again: changing the flags
// or going full screen anew would hide and re-show the window every time.
void ScreenLocker::applyLock()
{
    // setWindowFlags() hides the window, so this has to come before the visibility test, which
    // then shows it full screen again.
    if (windowFlags() != LockFlags)
        setWindowFlags(LockFlags);
    if (!isVisible() || !isFullScreen())
        showFullScreen();
    raise();
    // A grab still in place is left alone; one that went to another widget is taken back.
    if (QWidget::keyboardGrabber() != m_unlockButton)
        m_unlockButton->grabKeyboard();
    if (QWidget::mouseGrabber() != m_unlockButton)
        m_unlockButton->grabMouse();
}

}  // namespace QMWidgets
