/*
 * Sets up the shared tuner page with the strings looked up as "Ukulele" and a temporary shop's
 * links.
 */
#include <QMMusic/tuners/UkuleleTuner.h>

#include <QMMusic/shops/UkuleleShop.h>
#include <QMMusic/tuners/TunerInstrument.h>

namespace QMMusic {

UkuleleTuner::UkuleleTuner(QWidget* parent) : TunerBasePage(parent)
{
    setUpStrings(tunerInstrument(QStringLiteral("Ukulele")));
    setUpLinks(UkuleleShop(nullptr));
}

UkuleleTuner::~UkuleleTuner() = default;

}  // namespace QMMusic
