#pragma once

#include <QPushButton>

namespace QMMusic {

// One string's note button of a tuner page. It asks for its tone the moment it is pressed,
// before the release, so the reference sounds without the delay of a full click.
class TuneButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TuneButton(QWidget* parent);
    ~TuneButton() override;

    void emitPlay();

signals:
    void play();
};

}  // namespace QMMusic
