#pragma once

#include <QPixmap>
#include <QVector>

namespace QMWidgets {

// The undo and redo steps of the annotation layer. Each step is a whole copy of the layer, which
// on a full-HD picture is some 8 MB, so the steps together are held within a memory budget: when
// a step takes the history over it, the oldest undo steps are given up first. The newest undo
// step is always kept, so the last stroke can be taken back even on a picture larger than the
// budget.
class LayerHistory
{
public:
    static constexpr qint64 DefaultBudgetBytes = qint64(256) * 1024 * 1024;

    explicit LayerHistory(qint64 budgetBytes = DefaultBudgetBytes);

    void clear();
    // Keeps the layer as it was before a change. The redo steps stay: redo still brings back
    // an undone layer after a new stroke.
    void record(const QPixmap& before);
    // Replace the layer by the step before or after it; false, and the layer untouched, when
    // there is none.
    bool undo(QPixmap& layer);
    bool redo(QPixmap& layer);

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    qint64 bytes() const { return m_bytes; }

private:
    void push(QVector<QPixmap>& steps, const QPixmap& layer);
    QPixmap take(QVector<QPixmap>& steps);
    void keepWithinBudget();
    static qint64 bytesOf(const QPixmap& layer);

    QVector<QPixmap> m_undo;
    QVector<QPixmap> m_redo;
    qint64 m_bytes = 0;
    qint64 m_budget;
};

}  // namespace QMWidgets
