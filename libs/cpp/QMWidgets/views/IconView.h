#pragma once

#include <QListWidget>
#include <QPoint>
#include <QString>

class QMenu;

namespace QMWidgets {

// The pictures of one folder as 80 x 80 thumbnails with their base names. A picture is
// reported by click, double click or context menu, and can be dragged out, as a picture with a
// location, in the format "image/x-puzzle-piece". Such a drag may pass over the view, but the
// view accepts no drop.
class IconView : public QListWidget
{
    Q_OBJECT
public:
    explicit IconView(QWidget* parent);
    ~IconView() override;

    // Lists the last folder again; nothing before a folder is chosen.
    void refresh();
    void addPicture(const QPixmap& pixmap, const QPoint& location, const QString& filePath);

public slots:
    // Replaces the items by the pictures of the folder; files that do not load are skipped,
    // and an empty path lists nothing.
    virtual void addItems(const QString& folder);
    void slotItemClicked(QListWidgetItem* item);
    void slotItemDoubleClicked(QListWidgetItem* item);
    void slotSeparateView();

signals:
    void showItem(const QString& filePath);
    void showViewerItem(const QString& filePath);
    void showInSeparateView(const QString& filePath);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void answerDrag(QDragMoveEvent* event);

    QMenu* m_contextMenu = nullptr;
    QString m_folder;
    // Counts the listings started, so a listing stops once a newer one has begun.
    quint64 m_listing = 0;
};

}  // namespace QMWidgets
