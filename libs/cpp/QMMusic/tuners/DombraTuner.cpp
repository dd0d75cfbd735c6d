/*
 * Builds the dombra's page from its table entry, two buttons in all, and a shop object read only
 * during construction.
 */
#include <QMMusic/tuners/DombraTuner.h>

#include <QMMusic/shops/DombraShop.h>
#include <QMMusic/tuners/TunerInstrument.h>

namespace QMMusic {

DombraTuner::DombraTuner(QWidget* parent) : TunerBasePage(parent)
{
    setUpStrings(tunerInstrument(QStringLiteral("Dombra")));
    setUpLinks(DombraShop(nullptr));
}

DombraTuner::~DombraTuner() = default;

}  // namespace QMMusic
