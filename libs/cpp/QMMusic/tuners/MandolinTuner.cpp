/*
 * Configures the inherited page for the mandolin: strings first, then links from a shop object
 * that lasts for one call.
 */
#include <QMMusic/tuners/MandolinTuner.h>

#include <QMMusic/shops/MandolinShop.h>
#include <QMMusic/tuners/TunerInstrument.h>

namespace QMMusic {

MandolinTuner::MandolinTuner(QWidget* parent) : TunerBasePage(parent)
{
    setUpStrings(tunerInstrument(QStringLiteral("Mandolin")));
    setUpLinks(MandolinShop(nullptr));
}

MandolinTuner::~MandolinTuner() = default;

}  // namespace QMMusic
