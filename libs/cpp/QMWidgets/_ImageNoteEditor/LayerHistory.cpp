/*
 * Two stacks of layer copies, each with its newest step last, share one running byte count. Undo
 * and redo push the caller's current layer on the opposite stack before they take the newest step
 * from their own, so the two layers change places and neither is lost. Recording and redoing end
 * with a trim to the budget; undo only moves a step across and does no trim.
 */
#include <QMWidgets/_ImageNoteEditor/LayerHistory.h>

namespace QMWidgets {

LayerHistory::LayerHistory(qint64 budgetBytes) : m_budget(budgetBytes)
{
}

void LayerHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
    m_bytes = 0;
}

void LayerHistory::record(const QPixmap& before)
{
    push(m_undo, before);
    keepWithinBudget();
}

bool LayerHistory::undo(QPixmap& layer)
{
    if (m_undo.isEmpty())
        return false;
    push(m_redo, layer);
    layer = take(m_undo);
    return true;
}

bool LayerHistory::redo(QPixmap& layer)
{
    if (m_redo.isEmpty())
        return false;
    push(m_undo, layer);
    layer = take(m_redo);
    keepWithinBudget();
    return true;
}

void LayerHistory::push(QVector<QPixmap>& steps, const QPixmap& layer)
{
    steps.append(layer);
    m_bytes += bytesOf(layer);
}

QPixmap LayerHistory::take(QVector<QPixmap>& steps)
{
    const QPixmap layer = steps.takeLast();
    m_bytes -= bytesOf(layer);
    return layer;
}

void LayerHistory::keepWithinBudget()
{
    while (m_bytes > m_budget && m_undo.size() > 1) {
        m_bytes -= bytesOf(m_undo.first());
        m_undo.removeFirst();
    }
    // Only when the undo steps are down to the newest one do the redo steps furthest ahead go.
    while (m_bytes > m_budget && !m_redo.isEmpty()) {
        m_bytes -= bytesOf(m_redo.first());
        m_redo.removeFirst();
    }
}

qint64 LayerHistory::bytesOf(const QPixmap& layer)
{
    // Widened to 64 bits before multiplying, so large pictures cannot overflow an int. 1920 x 1080
    // at depth 32 gives 8294400 bytes; a null pixmap counts as 0.
    return qint64(layer.width()) * layer.height() * qMax(layer.depth(), 8) / 8;
}

}  // namespace QMWidgets
