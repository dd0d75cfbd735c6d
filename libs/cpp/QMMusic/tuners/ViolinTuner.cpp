/*
 * Configures the common page for "Violin": strings come from the instrument lookup, links from a
 * short-lived shop object.
 */
#include <QMMusic/tuners/ViolinTuner.h>

#include <QMMusic/shops/ViolinShop.h>
#include <QMMusic/tuners/TunerInstrument.h>

namespace QMMusic {

ViolinTuner::ViolinTuner(QWidget* parent) : TunerBasePage(parent)
{
    setUpStrings(tunerInstrument(QStringLiteral("Violin")));
    setUpLinks(ViolinShop(nullptr));
}

ViolinTuner::~ViolinTuner() = default;

}  // namespace QMMusic
