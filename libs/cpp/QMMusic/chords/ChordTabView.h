#pragma once

#include <QMMusic/chords/ChordBaseView.h>

namespace QMMusic {

// The chord as one bar of tablature; for the piano a keyboard picture ("b_") with the pressed keys
// named as the chord spells them.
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

private:
    // Names the pressed keys in the row under the keys of the picture drawn into the given
    // rectangle, as the chord shown spells them, every second name on the white keys' lower ends
    // where one row cannot hold them over their keys.
    void drawKeyNames(QPainter* painter, const QRect& picture);
};

}  // namespace QMMusic
