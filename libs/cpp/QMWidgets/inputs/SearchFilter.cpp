/*
 * Extends a line edit with a clear button, an Escape shortcut and decorations painted while it is
 * empty. A text change, typed or set by code, reaches slotTextChanged(), which shows or hides the
 * button. The button and Escape both lead to slotClearClicked(). The hint and the picture are
 * painted over the finished line edit and are never part of its text.
 */
#include <QMWidgets/inputs/SearchFilter.h>

#include <QMWidgets/application/WidgetFunctions.h>

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace QMWidgets {

SearchFilter::SearchFilter(QWidget* parent) : QLineEdit(parent), m_clearButton(new QPushButton)
{
    setNameAndToolTip(this, QStringLiteral("SearchFilter"), tr("Search Filter"));

    // Hidden explicitly, so that showing the filter does not show the button too. The first
    // textChanged() decides from then on.
    m_clearButton->hide();
    // Without its own cursor the button would inherit the text cursor of the line edit around it.
    m_clearButton->setCursor(Qt::ArrowCursor);
    m_clearButton->setMouseTracking(true);
    m_clearButton->setFlat(true);
    m_clearButton->setFixedSize(16, 16);
    setNameAndToolTip(m_clearButton, QStringLiteral("SearchFilterDel"), tr("Clear"));
    connect(m_clearButton, SIGNAL(clicked()), this, SLOT(slotClearClicked()));
    connect(this, SIGNAL(textChanged(const QString&)), this, SLOT(slotTextChanged(const QString&)));

    auto* closeAction = new QAction(QStringLiteral("Close"), this);
    // The action keeps the default window-wide shortcut context, so Escape also clears the filter
    // while another widget of the active window has the focus.
    closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(closeAction);
    connect(closeAction, SIGNAL(triggered()), this, SLOT(slotClearClicked()));

    // The clear button sits inside the edit, at its right end.
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(m_clearButton);
    setLayout(layout);
}

SearchFilter::~SearchFilter() = default;

void SearchFilter::slotClearClicked()
{
    // If there was text, clear() already hides the button by way of textChanged().
    clear();
    m_clearButton->hide();
}

// Kept by the text alone, so the button is right also for text set while the filter was hidden.
void SearchFilter::slotTextChanged(const QString& text)
{
    m_clearButton->setHidden(text.isEmpty());
}

void SearchFilter::paintEvent(QPaintEvent* event)
{
    // The base class has to paint first: its background would otherwise cover the hint and the
    // picture.
    QLineEdit::paintEvent(event);
    if (!text().isEmpty())
        return;
    QPainter painter(this);
    const int side = height();
    // Only the hint depends on the focus; the picture stays until there is text. White is used
    // whatever the palette says.
    if (QApplication::focusWidget() != this) {
        painter.setPen(Qt::white);
        painter.drawText(QRect(5, 0, width(), side), Qt::AlignVCenter | Qt::AlignLeft, tr("Search:"));
    }
    const QPixmap magnifier(QStringLiteral(":/pix/search.png"));
    // If the picture cannot be loaded, the hint stands alone. Otherwise it fills a square as high
    // as the edit: at 200 by 24 it covers x from 176 to 199.
    if (!magnifier.isNull())
        painter.drawPixmap(QRect(width() - side, 0, side, side),
                           magnifier.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace QMWidgets
