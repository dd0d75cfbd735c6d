/*
 * Gives the inherited page the guitar's six buttons, picture and samples, then fills its More menu
 * from the shop.
 */
#include <QMMusic/tuners/GuitarTuner.h>

#include <QMMusic/shops/GuitarShop.h>
#include <QMMusic/tuners/TunerInstrument.h>

namespace QMMusic {

GuitarTuner::GuitarTuner(QWidget* parent) : TunerBasePage(parent)
{
    setUpStrings(tunerInstrument(QStringLiteral("Guitar")));
    setUpLinks(GuitarShop(nullptr));
}

GuitarTuner::~GuitarTuner() = default;

}  // namespace QMMusic
