#pragma once

#include <QPoint>
#include <QString>
#include <QVector>
#include <QWidget>

class QDrag;
class QMimeData;
class QPainter;
class QPixmap;

namespace QMMusic {

// Common part of the three chord views: the chord shown, a white background and dragging the
// rendered view out of the program as a picture.
class ChordBaseView : public QWidget
{
    Q_OBJECT
public:
    explicit ChordBaseView(QWidget* parent = nullptr);

    void setChord(int index, const QVector<int>& values, const QString& name);
    void setInstrument(const QString& instrument);

    int chordIndex() const { return m_nIndex; }
    QString chordName() const { return m_strName; }
    QVector<int> chordValues() const { return m_vecValues; }
    QString instrument() const { return m_strInstrument; }

    // 12 characters C .. B, "0" for a pitch class pressed in either octave, "X" otherwise.
    QString pianoKeyCode() const;

    // ":/" + library resource prefix + chord pictures folder + file name.
    static QString chordPicturePath(const QString& fileName);

    // The view rendered as it is on screen, and the mime data a drag of it carries.
    QPixmap renderedPicture();
    QMimeData* createDragMimeData(const QPixmap& picture) const;

    // Runs the drag of the rendered view (copy only); returns when it is dropped or cancelled.
    void startDrag();

    // Runs a prepared drag. The default runs QDrag::exec with the copy action; tests replace it
    // because the toolkit's drag loop blocks. A null runner restores the default.
    using DragRunner = void (*)(QDrag* drag);
    static void setDragRunner(DragRunner runner);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Draws the picture scaled to the area (the whole view where none is given) with its aspect
    // ratio kept, centred, and returns where it went; nothing, and an empty rectangle, when the
    // picture cannot be loaded.
    QRect drawFittedPicture(QPainter* painter, const QString& path, const QRect& area = QRect());
    // Where a picture of the given size goes when drawn fitted to the area, as above.
    static QRect fittedPictureRect(const QSize& picture, const QRect& area);
    // The piano views' keyboard picture with the chord name on a light box over the top line;
    // returns where the picture went, as above.
    QRect drawPianoPicture(QPainter* painter, const QString& path, const QRect& area = QRect());
    // The drawn views' chord name, centred at the top in a font of a seventh of the view's
    // height plus 7 pixels, or smaller where that would reach the given depth; leaves the font
    // and the black pen of the name's stroke set.
    void drawChordName(QPainter* painter, int depth);

    QPoint m_ptDragStart;
    int m_nIndex = 0;
    QString m_strName;
    QVector<int> m_vecValues;
    QString m_strInstrument;
};

// Appends line + "\n" to the file of that name in the home folder unless the file already
// holds that line. Written as UTF-8.
void appendUniqueLine(const QString& fileName, const QString& line);

}  // namespace QMMusic
