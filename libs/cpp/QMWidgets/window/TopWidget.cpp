/*
 * Builds a frameless window whose title bar is made of ordinary widgets, and lets it be run like a
 * dialog. The constructor creates the title bar first and then places it, since the layout step
 * needs the finished title label. While exec() waits, m_loop points to its local event loop, and
 * accept(), reject(), closeEvent() and the destructor end the wait through that pointer. With no
 * loop running, reject() merely hides the window and accept() does nothing.
 */
#include <QMWidgets/window/TopWidget.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/window/IconLabel.h>
#include <QMWidgets/window/TitleLabel.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QAction>
#include <QBitmap>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>

namespace QMWidgets {

namespace {
constexpr int kButtonSide = 24;

QPushButton* makeTitleButton(const QString& name, const QString& toolTip)
{
    auto* button = new QPushButton;
    setNameAndToolTip(button, name, toolTip);
    button->setFixedSize(kButtonSide, kButtonSide);
    button->setFlat(true);
    return button;
}

// A parentless label for a title overlay, shaped like its picture.
QLabel* makeOverlayLabel()
{
    auto* label = new QLabel;
    label->setAutoFillBackground(false);
    return label;
}
}  // namespace

TopWidget::TopWidget(bool withOverWidget, QWidget* parent)
    : QFrame(parent)
{
    // Qt::Window keeps this a top-level window even when it is given a parent.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    createTitleBar();
    layOut(withOverWidget);
}

TopWidget::~TopWidget()
{
    // Lets a waiting exec() return 0; its loop is on the stack there and outlives this object.
    if (m_loop)
        m_loop->exit(0);
}

void TopWidget::createTitleBar()
{
    m_closeButton = makeTitleButton(QStringLiteral("TopWidgetClose"), tr("Close"));
    m_maximizeButton = makeTitleButton(QStringLiteral("TopWidgetMaximize"), tr("Maximize"));
    m_minimizeButton = makeTitleButton(QStringLiteral("TopWidgetMinimize"), tr("Minimize"));
    connect(m_closeButton, SIGNAL(clicked()), this, SLOT(reject()));
    connect(m_maximizeButton, SIGNAL(clicked()), this, SLOT(showMaximized()));
    connect(m_minimizeButton, SIGNAL(clicked()), this, SLOT(showMinimized()));

    // Created without a parent; the layout in layOut() makes it a child of the window, which
    // matters because TitleLabel drags its parentWidget().
    m_titleLabel = new TitleLabel(nullptr);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    setNameAndToolTip(m_titleLabel, QStringLiteral("TopWidgetTitle"), tr("Title"));
    m_titleLabel->setFixedHeight(28);
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_iconLabel = new IconLabel(nullptr);
    m_iconLabel->setFixedSize(kButtonSide, kButtonSide);
    m_iconLabel->hide();

    // The buttons and the icon sit inside the title label.
    auto* bar = new QHBoxLayout(m_titleLabel);
    bar->setContentsMargins(1, 1, 1, 1);
    bar->setSpacing(1);
    if (App::isStoreEdition()) {
        bar->addWidget(m_closeButton);
        bar->addWidget(m_maximizeButton);
        bar->addWidget(m_minimizeButton);
        bar->addStretch(1);
        bar->addWidget(m_iconLabel);
        bar->addStretch(1);
    } else {
        bar->addWidget(m_iconLabel);
        bar->addStretch(1);
        bar->addWidget(m_minimizeButton);
        bar->addWidget(m_maximizeButton);
        bar->addWidget(m_closeButton);
    }
}

void TopWidget::layOut(bool withOverWidget)
{
    m_contentLayout = new QVBoxLayout;
    if (withOverWidget) {
        auto* overWidget = new QWidget;
        overWidget->setObjectName(QStringLiteral("TopOverWidget"));
        m_contentLayout->setContentsMargins(0, 0, 0, 0);
        m_contentLayout->setSpacing(0);
        overWidget->setLayout(m_contentLayout);

        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        outer->addWidget(m_titleLabel);
        outer->addWidget(overWidget);
    } else {
        m_contentLayout->setContentsMargins(1, 1, 1, 1);
        m_contentLayout->setSpacing(1);
        setLayout(m_contentLayout);
        // Here the title bar is item 0 of the content layout, so callers that insert by index
        // share the layout with it.
        m_contentLayout->addWidget(m_titleLabel);
    }
}

void TopWidget::setTitle(const QString& text)
{
    m_titleLabel->setText(text);
    setWindowTitle(text);
}

void TopWidget::setTitleHeight(int height)
{
    m_titleLabel->setFixedHeight(height);
}

void TopWidget::hideCloseButton() { m_closeButton->hide(); }
void TopWidget::hideMaximizeButton() { m_maximizeButton->hide(); }
void TopWidget::hideMinimizeButton() { m_minimizeButton->hide(); }
void TopWidget::showCloseButton() { m_closeButton->show(); }
void TopWidget::showMaximizeButton() { m_maximizeButton->show(); }
void TopWidget::showMinimizeButton() { m_minimizeButton->show(); }

void TopWidget::setIcon(const QPixmap& pixmap)
{
    // The aspect ratio is dropped: a 48 x 24 picture is squeezed to 24 x 24.
    m_iconLabel->setPixmap(
        pixmap.scaled(kButtonSide, kButtonSide, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    m_iconLabel->show();
}

void TopWidget::setTitleOverlay(QWidget* widget, const QPoint& offset)
{
    m_titleLabel->setOverlay(widget, offset);
}

void TopWidget::setTitleMovie(QMovie* movie, const QPoint& offset)
{
    QLabel* label = makeOverlayLabel();
    label->setMovie(movie);
    setTitleOverlay(label, offset);
    // The movie has to be started before currentPixmap() is read, as the label's size and mask
    // come from that frame; later frames keep the same mask. The label does not own the movie.
    movie->start();
    const QPixmap frame = movie->currentPixmap();
    label->setFixedSize(frame.size());
    label->setMask(frame.mask());
}

void TopWidget::setTitlePixmap(const QPixmap& pixmap, const QPoint& offset)
{
    QLabel* label = makeOverlayLabel();
    label->setPixmap(pixmap);
    setTitleOverlay(label, offset);
    label->setFixedSize(pixmap.size());
    label->setMask(pixmap.mask());
}

int TopWidget::exec()
{
    if (m_loop)
        return -1;
    // Modality takes effect when a window is shown, so the attribute precedes show().
    setAttribute(Qt::WA_ShowModal, true);
    show();
    // Created on the first run and kept, so repeated runs do not add a second Escape shortcut.
    if (!m_escapeAction) {
        m_escapeAction = new QAction(this);
        m_escapeAction->setShortcut(Qt::Key_Escape);
        connect(m_escapeAction, SIGNAL(triggered()), this, SLOT(reject()));
        addAction(m_escapeAction);
    }

    QEventLoop loop;
    m_loop = &loop;
    // The window may be deleted while the loop runs. The guard then turns null, and exec() returns
    // without touching a member.
    QPointer<TopWidget> alive(this);
    const int result = loop.exec(QEventLoop::DialogExec);
    if (!alive)
        return result;
    // Cleared before returning, since the loop dies with this call; a stale pointer would also
    // make the next exec() return -1.
    m_loop = nullptr;
    hide();
    return result;
}

void TopWidget::accept()
{
    if (m_loop)
        m_loop->exit(1);
}

void TopWidget::reject()
{
    if (m_loop)
        m_loop->exit(0);
    else
        hide();
}

void TopWidget::closeEvent(QCloseEvent* event)
{
    // A close from outside (the window manager, close()) while exec() waits counts as a refusal;
    // otherwise the caller would wait for an answer that never comes.
    if (m_loop)
        reject();
    QFrame::closeEvent(event);
}

}  // namespace QMWidgets
