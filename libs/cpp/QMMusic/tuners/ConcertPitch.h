#pragma once

#include <QVector>

namespace QMMusic {

// A concert pitch the tuners offer: the frequency of A4 in Hz and its menu text, which is
// translated in the context "QMMusic::TunersCommonPanel".
struct ConcertPitch
{
    int hertz;
    const char* menuText;
};

// The ten concert pitches in menu order, lowest first (the default is DefaultConcertPitch).
const QVector<ConcertPitch>& concertPitches();

}  // namespace QMMusic
