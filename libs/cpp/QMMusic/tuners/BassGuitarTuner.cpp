/*
 * Sets up all the bass strings once, then switches between four and five strings by hiding or
 * showing button 0 alone. The strings must be set up before that button is hidden.
 */
#include <QMMusic/tuners/BassGuitarTuner.h>

#include <QMMusic/shops/BassShop.h>
#include <QMMusic/tuners/ModesPanel.h>
#include <QMMusic/tuners/TuneButton.h>
#include <QMMusic/tuners/TunerInstrument.h>

#include <QMenu>
#include <QPushButton>

namespace QMMusic {

BassGuitarTuner::BassGuitarTuner(QWidget* parent) : TunerBasePage(parent)
{
    setUpStrings(tunerInstrument(QStringLiteral("BassGuitar")));
    // The low B keeps its sample while hidden, so showing it again needs nothing more.
    button(0)->hide();
    QPushButton* modes = modesPanel()->modesButton();
    modes->show();
    // Setting a menu on a button does not pass ownership, so the parent is what deletes it.
    auto* menu = new QMenu(modes);
    menu->addAction(tr("5 Strings"), this, SLOT(slot5Strings()));
    menu->addAction(tr("4 Strings"), this, SLOT(slot4Strings()));
    modes->setMenu(menu);

    setUpLinks(BassShop(nullptr));
}

BassGuitarTuner::~BassGuitarTuner() = default;

void BassGuitarTuner::slot5Strings()
{
    button(0)->show();
}

void BassGuitarTuner::slot4Strings()
{
    button(0)->hide();
}

}  // namespace QMMusic
