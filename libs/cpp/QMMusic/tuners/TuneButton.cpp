/*
 * Forwards pressed() to play(); emitPlay() raises the same signal from code, without a press.
 */
#include <QMMusic/tuners/TuneButton.h>

namespace QMMusic {

TuneButton::TuneButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, SIGNAL(pressed()), this, SIGNAL(play()));
}

TuneButton::~TuneButton() = default;

void TuneButton::emitPlay()
{
    emit play();
}

}  // namespace QMMusic
