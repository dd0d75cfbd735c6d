#pragma once

#include <QMMusic/finders/StaffLayout.h>

#include <QFrame>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QVector>

class QLabel;
class QPainter;
class QPushButton;

namespace QMMusic {

// The staff half of a notes finder: a section of the grand staff on which the pointer's height
// alone picks a note. The note under the pointer is drawn, named in a label (letter, octave and
// solfège syllable) and announced with noteChanged; a press also plays it with the accidental
// chosen on the three sign buttons. A note given from outside (slotShowNote) moves the note to
// the height the instrument's staff table gives it.
//
// The note is named while painting, so the widget names nothing while it is hidden. Settings
// only store their value: geometry shows at the next paint, a new instrument's table is built
// at the next resize.
class NotesWidget : public QFrame
{
    Q_OBJECT
public:
    explicit NotesWidget(QWidget* parent);

    void setScale(const float& value) { scale = value; }
    void setFirstLine(const int& value) { firstLine = value; }
    void setLineCount(const int& value) { m_lineCount = value; }
    void setLineOffset(const int& value) { lineOffset = value; }
    void setBassStaffHidden(bool hidden) { bassStaffHidden = hidden; }
    void setTrebleStaffHidden(bool hidden) { trebleStaffHidden = hidden; }
    void setInstrument(const QString& name) { instrument = name; }

    int lineCount() const { return m_lineCount; }
    bool isFlat() const;
    bool isSharp() const;
    bool isNatural() const;
    float lineSpacing() const;
    float noteHeadHalfWidth() const;
    float ledgerHalfLength() const;
    // The pointer point at which slotShowNote shows the note: (10, its table height).
    QPoint notePosition(const QString& note) const;

signals:
    void noteChanged(const QString& note, int accidental);

public slots:
    void slotShowNote(const QString& note, int accidental);
    void slotSetFlat();
    void slotSetSharp();
    void slotSetNatural();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildStaffTable();
    void drawNote(QPainter& painter);
    void announceNote(const QString& note, const QString& syllableText);
    void setNoteText(const QString& note, const QString& syllableText, int accidental);

    void drawLines(QPainter& painter) const;
    void scaleClefs();
    void drawClefs(QPainter& painter);
    // The middle of the column in which the note head and its ledger lines are drawn: the
    // middle of the widget, or further right on a staff too narrow to keep the sign clear of
    // the clefs there.
    float noteColumn() const;
    StaffLayout staffLayout() const;
    // The staff position (half spacings from line 0 down) that a pointer height selects, or -1
    // on a staff without height.
    int positionAt(int y) const;
    // The table height of a note of the given staff position, moved into the position's own
    // band when the scaled constant would fall into the neighbour's.
    int heightInBand(int tableHeight, int position) const;
    // The pointer height of a staff position's line or space, the middle of its band.
    int bandMiddle(int position) const;
    // After a resize the note on the staff stays the same note, at its new height.
    void keepNoteAcrossResize();
    int currentAccidental() const;
    void checkOnly(QPushButton* button);

    QPoint pointerPos;
    QVector<QString> solfegeNames;
    QString namedNote;
    QString m_placedNote;  // the note slotShowNote put the pointer on, until the pointer moves
    QLabel* noteLabel = nullptr;
    QPushButton* flatButton = nullptr;
    QPushButton* sharpButton = nullptr;
    QPushButton* naturalButton = nullptr;
    QPixmap notePicture;
    QMap<QString, int> staffTable;
    QString instrument;
    float scale = 1.0f;
    int firstLine = 0;
    int m_lineCount = 27;  // divides the height into line spacings; ends the drawn lines
    int lineOffset = 0;
    QPixmap trebleClefPicture;
    QPixmap bassClefPicture;
    float m_clefInkRight = 0;  // how far right the clefs shown reach, in pixels
    bool clefsNeedScaling = true;
    bool noteNeedsScaling = true;
    bool bassStaffHidden = false;
    bool trebleStaffHidden = false;
};

}  // namespace QMMusic
