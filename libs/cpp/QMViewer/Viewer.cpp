#include <QMViewer/Viewer.h>

#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace QMViewer {

namespace {
constexpr int kSlideShowIntervalMs = 5000;
}

Viewer::Viewer(QWidget* parent) : PreviewArea(parent), m_slideShowTimer(new QTimer(this))
{
    connect(m_slideShowTimer, SIGNAL(timeout()), this, SLOT(slotTimeOut()));
    contextMenu()->clear();
    contextMenu()->addAction(tr("&Slide show"), this, SLOT(slotSlideShow()));
}

void Viewer::slotSetItems(QList<QString> strLst)
{
    m_items = strLst;
    const int shown = m_items.indexOf(itemPath());
    m_position = shown < 0 ? m_items.size() : shown;
}

void Viewer::slotSlideShow()
{
    if (m_slideShowTimer->isActive())
        m_slideShowTimer->stop();
    else
        m_slideShowTimer->start(kSlideShowIntervalMs);
}

void Viewer::slotShowNext()
{
    if (m_items.isEmpty())
        return;
    // From the last entry, and from a shown picture that is not in the list, go to the first.
    m_position = m_position >= m_items.size() - 1 ? 0 : m_position + 1;
    showCurrent();
}

void Viewer::slotShowPrevious()
{
    if (m_items.isEmpty())
        return;
    m_position = (m_position <= 0 || m_position >= m_items.size()) ? m_items.size() - 1 : m_position - 1;
    showCurrent();
}

void Viewer::slotTimeOut()
{
    slotShowPrevious();
}

void Viewer::mousePressEvent(QMouseEvent* event)
{
    stopSlideShow();
    PreviewArea::mousePressEvent(event);
}

void Viewer::mouseDoubleClickEvent(QMouseEvent* event)
{
    stopSlideShow();
    emit hideMe();
    PreviewArea::mouseDoubleClickEvent(event);
}

void Viewer::keyPressEvent(QKeyEvent* event)
{
    stopSlideShow();
    switch (event->key()) {
    case Qt::Key_Escape:
        emit hideMe();
        break;
    case Qt::Key_PageUp:
        slotShowNext();
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        slotShowPrevious();
        break;
    default:
        break;
    }
    PreviewArea::keyPressEvent(event);
}

void Viewer::stopSlideShow()
{
    if (m_slideShowTimer->isActive())
        m_slideShowTimer->stop();
}

void Viewer::showCurrent()
{
    displayItem(m_items.at(m_position));
}

}  // namespace QMViewer
