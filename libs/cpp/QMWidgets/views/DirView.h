#pragma once

#include <QFrame>
#include <QModelIndex>

class QDirModel;
class QTreeView;

namespace QMWidgets {

// The file system as a tree of names; a click on a folder or a file is reported by its path.
class DirView : public QFrame
{
    Q_OBJECT
public:
    explicit DirView(QWidget* parent);
    ~DirView() override;

public slots:
    void slotTreeViewClicked(const QModelIndex& index);

signals:
    void showContent(const QString& folderPath);
    void showItem(const QString& filePath);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QDirModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
};

}  // namespace QMWidgets
