/*
 * Gives the base page the strings looked up as "Viola", then the links of a temporary shop object.
 */
#include <QMMusic/tuners/ViolaTuner.h>

#include <QMMusic/shops/ViolaShop.h>
#include <QMMusic/tuners/TunerInstrument.h>

namespace QMMusic {

ViolaTuner::ViolaTuner(QWidget* parent) : TunerBasePage(parent)
{
    setUpStrings(tunerInstrument(QStringLiteral("Viola")));
    setUpLinks(ViolaShop(nullptr));
}

ViolaTuner::~ViolaTuner() = default;

}  // namespace QMMusic
