#pragma once

#include <QFrame>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>

class QPushButton;

namespace QMMusic {

struct FingerboardLayout;

// A fingerboard that names and plays the note under a press. It shows the instrument's
// picture with the current note's highlight laid over it; in training the highlight is masked
// down to one place of the note, and presses are ignored. Two mode buttons at the top only
// report their clicks: whoever owns the board decides the mode.
//
// An instrument's board settles where its notes lie (noteAt) and which notes it has
// (initNotes). Its constructor calls its own initNotes, then initHighlightPictures, since the
// base's constructor runs before the instrument's overrides exist.
class BoardBase : public QFrame
{
    Q_OBJECT
public:
    // The name ("Ukulele") is capitalised: pictures ":/<name>_0@2x.jpg" and
    // ":/<name>_<note>@2x.png"; samples "<name in lower case>_440_<note>.mp3".
    BoardBase(const QString& name, QWidget* parent = nullptr);

    // True when the press lies in the box of the reference point (x, y): from x - 16 to
    // x + 15 across and y - 5 to y + 4 down, edges included.
    virtual bool hitTest(const int& x, const int& y, const QPoint& point) const;
    // The highlight as training shows it: one band around one marked place of the note.
    virtual QPixmap trainingMask(const QPixmap& highlight) const;
    // Fills highlightNotes (sample form) and trainingNotes (display form).
    virtual void initNotes() = 0;
    // The note under a press at widget pixel (x, y), in display form, or an empty text.
    virtual QString noteAt(int x, int y) const = 0;

    // Checks Training without emitting anything (when the owner refuses to leave training).
    void checkTrainingButton();
    bool isInTraining() const;
    // One highlight picture per note of highlightNotes.
    void initHighlightPictures();

signals:
    void noteChanged(const QString& note, int accidental);
    void traningSelected();
    void findNoteSelected();

public slots:
    // Highlights a note pair; flats and enharmonic spellings are respelled to the picture's
    // name. Emits nothing and plays nothing.
    void slotSetNote(const QString& note, int accidental);
    // One training question: a random note is highlighted and announced, not played.
    void slotNextNote();
    void slotSetInTraining(bool training);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    // For the instruments' noteAt: the press looked up in the layout through hitTest.
    QString noteAtLayout(const FingerboardLayout& layout, int x, int y) const;

    QString currentNote;  // sample form ("Fd4"); empty until the first note
    QPixmap picture;
    float aspectRatio = 0;
    QMap<QString, QString> highlightPictures;  // ":/<name>_<note>.png" to ":/<name>_<note>@2x.png"
    QPushButton* trainingButton = nullptr;
    bool inTraining = false;
    QString name;
    QStringList highlightNotes;      // sample form
    QVector<QString> trainingNotes;  // display form
};

}  // namespace QMMusic
