#pragma once

#include <QMMusic/chords/ChordBaseView.h>

namespace QMMusic {

// The chord as one bar of tablature; for the piano a keyboard picture ("b_").
class ChordTabView : public ChordBaseView
{
    Q_OBJECT
public:
    explicit ChordTabView(QWidget* parent = nullptr);

    // The keyboard picture the piano view loads.
    QString picturePath() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void drawStringChord(QPainter* painter);
    virtual void drawPianoChord(QPainter* painter);
};

}  // namespace QMMusic
