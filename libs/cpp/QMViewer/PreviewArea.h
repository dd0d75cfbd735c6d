#pragma once

#include <QMViewer/Thumbnail.h>

#include <QFrame>
#include <QPixmap>
#include <QString>

class QMenu;

namespace QMViewer {

// A framed area that shows one picture fitted into it, with a context menu whose entries
// are passed on as signals carrying the picture's path.
class PreviewArea : public QFrame
{
    Q_OBJECT
public:
    explicit PreviewArea(QWidget* parent);

    QPixmap pixmap() const;

signals:
    void showItem(QString);
    void editItem(QString);
    void rotateItem(QString);
    void negateItem(QString);
    void operateItem(QString strItem, QString operation);

public slots:
    void displayItem(QString str);
    void displayPixmap(QPixmap pix);
    void slotEditItem();
    void slotOperateItem();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

public:
    virtual void reloadItem();

protected:
    QMenu* contextMenu() const { return m_menu; }
    QString itemPath() const { return m_itemPath; }

private:
    QString m_itemPath;
    Thumbnail m_picture;
    QPixmap m_fittedPicture;
    QMenu* m_menu;
};

}  // namespace QMViewer
