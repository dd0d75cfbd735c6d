#pragma once

#include <QFrame>
#include <QPixmap>

class QAction;
class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

namespace QMWidgets {

class ImageNoteWorkArea;
class NoteEditDragPreview;

// A window for marking up a picture, as a rule a fresh screenshot: drawing tools on the left,
// the picture in a scrollable work area on the right, colour, thickness, undo, redo and save
// above it, and a thumbnail that drags the result out to other programs. It takes pictures
// through slotSetPixmap; asked for a new screenshot it hides and emits doNewScreenShot().
class ImageNoteEditor : public QFrame
{
    Q_OBJECT
public:
    explicit ImageNoteEditor(QWidget* parent);
    ~ImageNoteEditor() override;

signals:
    void changed();
    void shown();
    void doNewScreenShot();

public slots:
    void slotSetPixmap(const QPixmap& pixmap);
    void slotAbout();
    void slotSetThikness(QAction* action);
    void slotSetDashLine(bool dashed);
    void slotSetDrawTool(QAction* action);
    void slotSetFont();
    void slotSetPenTool();
    void slotSetEraserTool();
    void slotSetHighlighterTool();
    void slotSetRectangleTool();
    void slotSetFilledRectangleTool();
    void slotSetBlurRectangleTool();
    void slotSetOvalTool();
    void slotSetFilledOvalTool();
    void slotSetLineTool();
    void slotSetArrowTool();
    void slotSetTextTool();
    void slotChanged();
    void slotNewScreenShot();

private slots:
    // Quitting goes through the window's close, so unsaved work is asked about first; the
    // application ends only when the window went away.
    void slotQuit();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QHBoxLayout* buildTopBar();
    void buildToolColumn();
    QPushButton* buildThicknessButton();
    void setMode(int mode);

    ImageNoteWorkArea* m_workArea = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QFrame* m_toolColumn = nullptr;
    NoteEditDragPreview* m_dragPreview = nullptr;
};

}  // namespace QMWidgets
