/*
 * Holds the table behind the Pitch menu, built on the first call and handed out by reference.
 */
#include <QMMusic/tuners/ConcertPitch.h>

#include <QtGlobal>

namespace QMMusic {

const QVector<ConcertPitch>& concertPitches()
{
    // QT_TRANSLATE_NOOP only marks the texts; TunersCommonPanel translates them with tr(), so the
    // context has to stay that class. The number also names a slot there: 415 is connected to
    // slotSetPitch415(), so a new row needs a matching slot.
    static const QVector<ConcertPitch> pitches = {
        {415, QT_TRANSLATE_NOOP("QMMusic::TunersCommonPanel", "A4:415Hz (Baroque Pitch)")},
        {430, QT_TRANSLATE_NOOP("QMMusic::TunersCommonPanel", "A4:430Hz (Scintific Pitch)")},
        {435, QT_TRANSLATE_NOOP("QMMusic::TunersCommonPanel", "A4:435Hz (France1859 Pitch)")},
        {439, QT_TRANSLATE_NOOP("QMMusic::TunersCommonPanel", "A4:439Hz (New Philarmonic Pitch)")},
        {440, QT_TRANSLATE_NOOP("QMMusic::TunersCommonPanel", "A4:440Hz (Concert Pitch)")},
        {442, QT_TRANSLATE_NOOP("QMMusic::TunersCommonPanel", "A4:442Hz (Boston Symphony Orchestra Pitch)")},
        {443, QT_TRANSLATE_NOOP("QMMusic::TunersCommonPanel", "A4:443Hz (New Berliner Philharmonic Pitch)")},
        {445, QT_TRANSLATE_NOOP("QMMusic::TunersCommonPanel", "A4:445Hz (Old Berliner Philharmonic Pitch)")},
        {452, QT_TRANSLATE_NOOP("QMMusic::TunersCommonPanel", "A4:452Hz (Old Philarmonic Pitch)")},
        {460, QT_TRANSLATE_NOOP("QMMusic::TunersCommonPanel", "A4:460Hz (Renaissance Pitch)")},
    };
    return pitches;
}

}  // namespace QMMusic
