#pragma once

#include <QPixmap>
#include <QWidget>

namespace QMWidgets {

// A live thumbnail of the annotated picture. Dragging it hands the picture to another program
// (a mail, a chat, a folder) as a PNG file written into the application's data folder.
class NoteEditDragPreview : public QWidget
{
    Q_OBJECT
public:
    explicit NoteEditDragPreview(QWidget* parent);
    ~NoteEditDragPreview() override;

    const QPixmap& pixmap() const { return m_pixmap; }

public slots:
    void slotSetPixmap(const QPixmap& pixmap);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Writes the drag file and runs the drag; nothing starts when no file could be written.
    void startDrag();
    // The first of the drag file names that can be written, with the picture in it; empty when
    // none could be.
    QString writeDragFile() const;

    QPixmap m_pixmap;
    int m_pressX = 0;
    int m_pressY = 0;
};

}  // namespace QMWidgets
