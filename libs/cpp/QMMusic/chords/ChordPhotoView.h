#pragma once

#include <QMMusic/chords/ChordBaseView.h>

namespace QMMusic {

// The photograph of the chord, found by the chord's value code (key code for the piano).
class ChordPhotoView : public ChordBaseView
{
    Q_OBJECT
public:
    explicit ChordPhotoView(QWidget* parent = nullptr);

    QString picturePath() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace QMMusic
