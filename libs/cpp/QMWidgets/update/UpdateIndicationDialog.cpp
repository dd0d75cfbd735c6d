/*
 * Shows an animation beside a text for a limited time. The show and hide events drive it: showing
 * starts both the movie and the timer, hiding stops both, and the timeout accepts the dialog.
 */
#include <QMWidgets/update/UpdateIndicationDialog.h>

#include <QBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QTimer>

namespace QMWidgets {

namespace {
constexpr int kShownForMs = 10000;
}

UpdateIndicationDialog::UpdateIndicationDialog(QWidget* parent)
    : QDialog(parent)
{
    // Created without a parent, so the destructor has to delete it.
    m_closeTimer = new QTimer;
    m_closeTimer->setInterval(kShownForMs);
    setMinimumHeight(70);
    connect(m_closeTimer, SIGNAL(timeout()), this, SLOT(slotTimeOut()));

    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowOpacity(0.8);

    m_animationLabel = new QLabel;
    m_textLabel = new QLabel;
    m_animation = new QMovie(QStringLiteral(":/pix/loading.gif"), QByteArray(), this);
    // The speed is a percentage, so the animation runs three times as fast as its file says.
    m_animation->setSpeed(300);
    m_animationLabel->setMovie(m_animation);

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    layout->addWidget(m_animationLabel);
    layout->addWidget(m_textLabel);
    setLayout(layout);
}

UpdateIndicationDialog::~UpdateIndicationDialog()
{
    delete m_closeTimer;
    delete m_animationLabel;
}

void UpdateIndicationDialog::setText(const QString& text)
{
    m_textLabel->setText(text);
}

void UpdateIndicationDialog::slotTimeOut()
{
    // The timer is a repeating one; accepting hides the dialog, and hideEvent then stops it.
    accept();
}

void UpdateIndicationDialog::showEvent(QShowEvent* event)
{
    m_animation->start();
    // Starting the movie loads its first frame, so the size can be read only after start().
    m_animationLabel->setFixedSize(m_animation->currentPixmap().size());
    QDialog::showEvent(event);
    m_closeTimer->start(kShownForMs);
}

void UpdateIndicationDialog::hideEvent(QHideEvent* event)
{
    m_animation->stop();
    m_closeTimer->stop();
    QWidget::hideEvent(event);
}

}  // namespace QMWidgets
