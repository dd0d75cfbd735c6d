#pragma once

#include <QFrame>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QVector>

class QPushButton;

namespace QMMusic {

// The guitar's fingerboard: six strings E2 A2 D3 G3 B3 E4 and 22 frets. It behaves like a board
// built on BoardBase (names, highlights and plays the note under a press; masks the highlight
// in training; two mode buttons that only report their clicks) but is a frame of its own, with
// the guitar written into it.
class GuitarBoard : public QFrame
{
    Q_OBJECT
public:
    explicit GuitarBoard(QWidget* parent = nullptr);

    bool hitTest(const int& x, const int& y, const QPoint& point) const;
    QPixmap trainingMask(const QPixmap& highlight) const;
    void checkTrainingButton();
    bool isInTraining() const;
    // The note under a press at widget pixel (x, y), in display form, or an empty text.
    QString noteAt(int x, int y) const;

signals:
    void noteChanged(const QString& note, int accidental);
    void traningSelected();
    void findNoteSelected();

public slots:
    void slotSetNote(const QString& note, int accidental);
    void slotNextNote();
    void slotSetInTraining(bool training);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    QString currentNote;  // sample form
    QPixmap picture;
    float aspectRatio = 0;
    QMap<QString, QString> highlightPictures;  // ":/Guitar_<note>.png" to ":/Guitar_<note>@2x.png"
    QPushButton* trainingButton = nullptr;
    QVector<QString> trainingNotes;  // display form
    bool inTraining = false;
};

}  // namespace QMMusic
