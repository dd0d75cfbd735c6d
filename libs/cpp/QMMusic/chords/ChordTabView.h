#pragma once

#include <QMMusic/chords/ChordBaseView.h>
#include <QMMusic/chords/PianoKeyboardLayout.h>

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
    // Where the piano's keyboard picture stands in the view: fitted to it, and narrower where a
    // name on a key at either end of the keyboard could not otherwise stand over its key.
    QRect keyboardPictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void drawStringChord(QPainter* painter);
    virtual void drawPianoChord(QPainter* painter);

private:
    // The part of the view the keyboard picture is fitted to.
    QRect keyboardArea() const;
    // The names of the pressed keys, as the chord shown spells them, in the font their size takes
    // over the picture drawn into the given rectangle, placed in the row under the keys, every
    // second name on the white keys' lower ends where one row cannot hold them over their keys.
    // False where not even two rows can.
    bool placeKeyNames(const QRect& picture, QVector<PianoKeyboardLayout::KeyName>& names, QFont& font) const;
    void drawKeyNames(QPainter* painter, const QRect& picture);
};

}  // namespace QMMusic
