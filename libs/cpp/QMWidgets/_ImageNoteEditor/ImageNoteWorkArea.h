#pragma once

#include <QMWidgets/_ImageNoteEditor/LayerHistory.h>
#include <QMWidgets/application/OwnedOverrideCursor.h>

#include <QColor>
#include <QFont>
#include <QLine>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QVector>
#include <QWidget>

class QCursor;
class QPainter;
class QTimer;

namespace QMWidgets {

class NoteEditWidget;

// The drawing surface of the annotation editor: a picture at its natural size with a transparent
// drawing layer over it, drawn on with free-hand, shape, blur and text-note tools, with undo and
// redo of the layer and saving of picture and drawing as one PNG file.
class ImageNoteWorkArea : public QWidget
{
    Q_OBJECT
public:
    enum Mode
    {
        Pen,
        Eraser,
        Highlighter,
        Rectangle,
        FilledRectangle,
        BlurRectangle,
        Oval,
        FilledOval,
        Line,
        Arrow,
        Text,
        // The note editor was cancelled.
        TextCanceled,
        // The note editor was accepted; the next paint draws the note into the layer.
        TextAccepted
    };

    explicit ImageNoteWorkArea(QWidget* parent);
    ~ImageNoteWorkArea() override;

    bool isModified() const { return m_modified; }
    // The picture with the drawing over it.
    QPixmap& resultPixmap();
    // Colours the note editor's text in the drawing colour over a see-through ground.
    void updateNoteStyle();

    Mode mode() const { return m_mode; }
    QColor color() const { return m_color; }
    int thickness() const { return m_thickness; }
    bool isDashLine() const { return m_dashLine; }
    const QPixmap& drawingLayer() const { return m_layer; }
    NoteEditWidget* noteEditor() const { return m_noteEditor; }

signals:
    void changed();
    void redoAvailable(bool available);
    void undoAvailable(bool available);

public slots:
    // Starts a new work: the widget takes the picture's size, the drawing and both histories
    // are emptied, and the work counts as unsaved.
    void slotSetPixmap(const QPixmap& picture);
    void slotSetMode(const QMWidgets::ImageNoteWorkArea::Mode& mode);
    void slotSetColor(const QColor& color);
    void slotSetFont(const QFont& font);
    void slotSetThikness(const int& thickness);
    void slotSetDashLine(bool dashed);
    // Asks for a file name and writes the picture with the drawing as PNG; warns when that fails.
    void slotSave();
    void slotUndo();
    void slotRedo();
    void slotEditCanceled();
    void slotEditAccepted();
    void slotSwitchToEdit();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isFreeHand() const;
    // The rectangles and ovals, drawn between the press and the release.
    bool drawsAnArea() const;
    // The chosen path with ".png" added when it has no extension; empty when the user would
    // rather not replace a file of that name.
    QString withPngExtension(const QString& chosen);
    void recordUndoStep();
    void commitToLayer();
    void drawShape(QPainter& painter);
    void drawFreeHandPreview(QPainter& painter);
    void drawTextFrame(QPainter& painter, bool released);
    void drawAcceptedNote();
    void placeNoteEditor();
    // The part of the work area the user can see now.
    QRect visibleArea() const;
    QRect keptInView(const QRect& frame) const;
    QCursor toolCursor() const;
    void endNoteEditing(Mode mode);

    QPixmap m_picture;
    QPixmap m_layer;
    QPixmap m_result;
    QPoint m_previous;
    QPoint m_current;
    QPoint m_press;
    Mode m_mode = Pen;
    QColor m_color = Qt::yellow;
    QFont m_font;
    int m_thickness = 1;
    bool m_dashLine = false;
    bool m_pressed = false;
    NoteEditWidget* m_noteEditor = nullptr;
    // After a note is finished, goes back to the Text tool for the next one.
    QTimer* m_switchBack = nullptr;
    bool m_dirty = false;
    LayerHistory m_history;
    QList<QLine> m_segments;
    bool m_modified = true;
    OwnedOverrideCursor m_overrideCursor;
};

}  // namespace QMWidgets
