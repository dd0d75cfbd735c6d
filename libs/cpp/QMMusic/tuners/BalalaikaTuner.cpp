/*
 * Sets up a tuner page from the "Balalaika" instrument entry and takes its links from a temporary
 * shop object.
 */
#include <QMMusic/tuners/BalalaikaTuner.h>

#include <QMMusic/shops/BalalaikaShop.h>
#include <QMMusic/tuners/TunerInstrument.h>

namespace QMMusic {

BalalaikaTuner::BalalaikaTuner(QWidget* parent) : TunerBasePage(parent)
{
    setUpStrings(tunerInstrument(QStringLiteral("Balalaika")));
    setUpLinks(BalalaikaShop(nullptr));
}

BalalaikaTuner::~BalalaikaTuner() = default;

}  // namespace QMMusic
