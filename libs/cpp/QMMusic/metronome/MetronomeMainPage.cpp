/*
 * Builds a page with the promotion bar stacked on the metronome, without margins or a gap between
 * them.
 */
#include <QMMusic/metronome/MetronomeMainPage.h>

#include <QMMusic/metronome/Metronome.h>
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QVBoxLayout>

namespace QMMusic {

MetronomeMainPage::MetronomeMainPage(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("MetronomeMainPage"));
    setMinimumSize(200, 200);
    // Both widgets start without a parent; adding them to this page's layout makes the page their
    // parent and owner.
    m_promoBar = new QMWidgets::PromoMenuBar(nullptr);
    m_metronome = new Metronome(nullptr);
    m_promoBar->hideRateButton();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_promoBar);
    column->addWidget(m_metronome);
}

MetronomeMainPage::~MetronomeMainPage() = default;

}  // namespace QMMusic
