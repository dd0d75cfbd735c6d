#include <QMWidgets/views/DirView.h>

#include <QFileInfo>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTreeView>

// The older model reads folders synchronously: a folder's rows are there as soon as it is
// expanded, with no background thread filling them in later.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QDirModel>

namespace QMWidgets {

namespace {
constexpr int NameColumn = 0;
}  // namespace

DirView::DirView(QWidget* parent) : QFrame(parent), m_model(new QDirModel), m_tree(new QTreeView(this))
{
    setMinimumSize(180, 100);
    m_tree->setModel(m_model);
    m_tree->setWindowTitle(tr("Dir View"));
    // Size, type and date stay hidden: only the names show.
    for (int column = 1; column <= 3; ++column)
        m_tree->hideColumn(column);
    connect(m_tree, SIGNAL(clicked(const QModelIndex&)), this, SLOT(slotTreeViewClicked(const QModelIndex&)));
}

DirView::~DirView()
{
    delete m_tree;
    delete m_model;
}

void DirView::slotTreeViewClicked(const QModelIndex& index)
{
    if (index.row() == -1 || index.column() != NameColumn)
        return;
    const QString path = m_model->filePath(index);
    if (QFileInfo(path).isDir())
        emit showContent(path);
    else
        emit showItem(path);
}

// The frame has no layout: the tree follows the frame here, its name column as wide as the frame.
void DirView::resizeEvent(QResizeEvent* event)
{
    m_tree->resize(event->size());
    m_tree->header()->resizeSection(NameColumn, event->size().width());
    QWidget::resizeEvent(event);
}

}  // namespace QMWidgets

QT_WARNING_POP
