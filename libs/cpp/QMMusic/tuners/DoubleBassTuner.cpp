/*
 * Sets up the inherited page for the double bass; the lookup key is "DoubleBass", one word, as in
 * the table.
 */
#include <QMMusic/tuners/DoubleBassTuner.h>

#include <QMMusic/shops/DoubleBassShop.h>
#include <QMMusic/tuners/TunerInstrument.h>

namespace QMMusic {

DoubleBassTuner::DoubleBassTuner(QWidget* parent) : TunerBasePage(parent)
{
    setUpStrings(tunerInstrument(QStringLiteral("DoubleBass")));
    setUpLinks(DoubleBassShop(nullptr));
}

DoubleBassTuner::~DoubleBassTuner() = default;

}  // namespace QMMusic
