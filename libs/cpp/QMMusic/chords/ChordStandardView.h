#pragma once

#include <QMMusic/chords/ChordBaseView.h>

namespace QMMusic {

// The chord as a fret diagram lying on its side; for the piano a keyboard picture ("a_").
class ChordStandardView : public ChordBaseView
{
    Q_OBJECT
public:
    explicit ChordStandardView(QWidget* parent = nullptr);

    // The keyboard picture the piano view loads.
    QString picturePath() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void drawStringChord(QPainter* painter);
    virtual void drawPianoChord(QPainter* painter);
};

}  // namespace QMMusic
