#include <QMWidgets/container/HybridWidget.h>

#include <QMWidgets/container/VirtualResolutionWidget.h>

#include <QBoxLayout>

namespace QMWidgets {

namespace {
const QSize DefaultVirtualSize(1280, 800);
// Where the container lands when it becomes a window of its own again.
const QPoint PlainWindowPosition(50, 50);
}  // namespace

HybridWidget::HybridWidget(QWidget* parent)
    : QWidget(parent)
    , m_host(new QWidget)
    , m_resolutionView(new VirtualResolutionWidget(nullptr))
    , m_contentLayout(new QVBoxLayout)
{
    m_resolutionView->setWidget(m_host);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    setLayout(m_contentLayout);
}

HybridWidget::~HybridWidget()
{
    // In the virtual mode the container is a child of the host, which dies with the view
    // window: step out first so it is not destroyed a second time.
    if (parentWidget() == m_host)
        setParent(nullptr);
    delete m_resolutionView;
    delete m_dialog;
}

void HybridWidget::addWidget(QWidget* widget)
{
    m_contentLayout->addWidget(widget);
}

void HybridWidget::setTitle(const QString& title)
{
    setWindowTitle(title);
    m_resolutionView->setWindowTitle(title);
}

void HybridWidget::setVirtualSize(const QSize& size)
{
    m_resolutionView->slotSetSize(size);
    setGeometry(0, 0, m_host->width(), m_host->height());
}

void HybridWidget::slotSetVirtualResolutionMode(bool on)
{
    if (on == m_virtualMode)
        return;
    if (on)
        enterVirtualResolutionMode();
    else
        leaveVirtualResolutionMode();
}

void HybridWidget::slotSetMode(QMWidgets::VirtualResolutionDialog::Mode mode)
{
    slotSetVirtualResolutionMode(mode == VirtualResolutionDialog::Virtual);
}

void HybridWidget::slotSetSize(const QSize& size)
{
    if (m_virtualMode)
        setVirtualSize(size);
}

void HybridWidget::slotSetSettings()
{
    // The settings are the dialog's; before it was first shown there are none to take.
    if (!m_dialog)
        return;
    slotSetMode(m_dialog->mode());
    if (m_virtualMode)
        setVirtualSize(m_dialog->virtualResolution());
}

void HybridWidget::slotShowFullScreenMode(bool full)
{
    m_fullScreen = full;
    QWidget* target = m_virtualMode ? static_cast<QWidget*>(m_resolutionView) : this;
    if (full)
        target->showFullScreen();
    else
        target->showNormal();
}

void HybridWidget::slotShowSettingsDialog()
{
    if (!m_dialog) {
        m_dialog = new VirtualResolutionDialog(nullptr);
        connect(m_dialog, SIGNAL(changeSettings()), this, SLOT(slotSetSettings()));
    }
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

void HybridWidget::enterVirtualResolutionMode()
{
    m_savedRect = QRect(QPoint(0, 0), size());
    hide();
    m_host->setFixedSize(size());
    setParent(m_host);
    m_resolutionView->show();
    show();
    setVirtualSize(m_dialog ? m_dialog->virtualResolution() : DefaultVirtualSize);
    setGeometry(0, 0, m_host->width(), m_host->height());
    m_virtualMode = true;
}

void HybridWidget::leaveVirtualResolutionMode()
{
    setParent(nullptr);
    setGeometry(m_savedRect);
    move(PlainWindowPosition);
    show();
    m_resolutionView->hide();
    m_virtualMode = false;
}

}  // namespace QMWidgets
