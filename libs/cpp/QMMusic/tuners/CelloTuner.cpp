/*
 * Fills the shared tuner page with the "Cello" table entry and the cello shop's links; the rest is
 * inherited.
 */
#include <QMMusic/tuners/CelloTuner.h>

#include <QMMusic/shops/CelloShop.h>
#include <QMMusic/tuners/TunerInstrument.h>

namespace QMMusic {

CelloTuner::CelloTuner(QWidget* parent) : TunerBasePage(parent)
{
    setUpStrings(tunerInstrument(QStringLiteral("Cello")));
    setUpLinks(CelloShop(nullptr));
}

CelloTuner::~CelloTuner() = default;

}  // namespace QMMusic
