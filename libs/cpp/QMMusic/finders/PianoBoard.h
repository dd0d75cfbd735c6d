#pragma once

#include <QFrame>
#include <QMap>
#include <QPixmap>
#include <QString>

namespace QMMusic {

// The full 88-key keyboard, A0 to C8: a press names, highlights and plays the key under it,
// and a note pair from outside highlights its key. No training, no buttons.
class PianoBoard : public QFrame
{
    Q_OBJECT
public:
    explicit PianoBoard(QWidget* parent = nullptr);

    // The key under a press at widget pixel (x, y), in display form, or an empty text.
    QString noteAt(int x, int y) const;

signals:
    void noteChanged(const QString& note, int accidental);

public slots:
    // Highlights the key of a note pair (flats and sharps counted on the letter's key).
    void slotSetNote(const QString& note, int accidental);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    QString currentNote;  // the key number, "1" to "88"
    QPixmap picture;
    float aspectRatio = 0;
    QMap<QString, QString> highlightPictures;  // ":/Piano_<key>.png" to itself
};

}  // namespace QMMusic
