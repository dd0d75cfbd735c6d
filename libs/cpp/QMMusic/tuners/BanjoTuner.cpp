/*
 * Sets up a tuner page from the "Banjo" instrument entry, with links from a temporary shop object.
 */
#include <QMMusic/tuners/BanjoTuner.h>

#include <QMMusic/shops/BanjoShop.h>
#include <QMMusic/tuners/TunerInstrument.h>

namespace QMMusic {

BanjoTuner::BanjoTuner(QWidget* parent) : TunerBasePage(parent)
{
    setUpStrings(tunerInstrument(QStringLiteral("Banjo")));
    setUpLinks(BanjoShop(nullptr));
}

BanjoTuner::~BanjoTuner() = default;

}  // namespace QMMusic
