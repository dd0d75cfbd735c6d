/*
 * Assembles the tuner window from the explorer, a separator and a stack of instrument pages that
 * are all created up front. The explorer's signals arrive here: a show signal raises one page, a
 * repeat change goes to every page, and the last button opens a store link. The window size is
 * read from the application settings in the constructor and written back on each resize event.
 */
#include <QMMusic/tuners/TunersMainPage.h>

#include <QMMusic/tuners/BalalaikaTuner.h>
#include <QMMusic/tuners/BanjoTuner.h>
#include <QMMusic/tuners/BassGuitarTuner.h>
#include <QMMusic/tuners/CelloTuner.h>
#include <QMMusic/tuners/DombraTuner.h>
#include <QMMusic/tuners/DoubleBassTuner.h>
#include <QMMusic/tuners/GuitarTuner.h>
#include <QMMusic/tuners/MandolinTuner.h>
#include <QMMusic/tuners/TunersExplorer.h>
#include <QMMusic/tuners/TunersStyleSheet.h>
#include <QMMusic/tuners/UkuleleTuner.h>
#include <QMMusic/tuners/ViolaTuner.h>
#include <QMMusic/tuners/ViolinTuner.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/LinkOpener.h>
#include <QMWidgets/promotion/LinkEntries.h>

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QUrl>

namespace QMMusic {

namespace {

// Used only while the settings hold no size; resizeEvent() stores one under the same keys.
constexpr int DefaultWidth = 736;
constexpr int DefaultHeight = 636;

// The application the explorer's last button links to: the maker's chord reference.
constexpr char PromotedAppName[] = "Strumbrella";
constexpr char PromotedAppId[] = "id1030417";

}  // namespace

TunersMainPage::TunersMainPage(QWidget* parent, bool hideExplorer) : QFrame(parent)
{
    setObjectName(QStringLiteral("MainPage"));
    // Replaces any style sheet the application had before, and also reaches widgets outside this
    // window.
    qApp->setStyleSheet(tunersStyleSheet());

    auto* explorer = new TunersExplorer(nullptr);
    // An explicitly hidden child stays hidden when the window is shown, and the layout gives it no
    // room. It is still created and connected.
    if (hideExplorer)
        explorer->hide();

    m_pStack = new QStackedWidget;

    // Pages start without a parent and pass to the stack in addWidget(). Building them all now
    // lets the loops over pages() run without null checks.
    m_pViolinPage = new ViolinTuner(nullptr);
    m_pViolaPage = new ViolaTuner(nullptr);
    m_pCelloPage = new CelloTuner(nullptr);
    m_pDoubleBassPage = new DoubleBassTuner(nullptr);
    m_pGuitarPage = new GuitarTuner(nullptr);
    m_pBassGuitarPage = new BassGuitarTuner(nullptr);
    m_pUkulelePage = new UkuleleTuner(nullptr);
    m_pBanjoPage = new BanjoTuner(nullptr);
    m_pBalalaikaPage = new BalalaikaTuner(nullptr);
    m_pMandolinPage = new MandolinTuner(nullptr);
    m_pDombraPage = new DombraTuner(nullptr);

    // The list type is spelled out because the pointers have different classes and no common type
    // could be deduced. Switching goes by pointer, so this order does not have to match pages() or
    // the explorer's table.
    for (QWidget* page : std::initializer_list<QWidget*>{m_pGuitarPage, m_pBassGuitarPage, m_pUkulelePage, m_pBanjoPage,
                                                         m_pViolinPage, m_pViolaPage, m_pCelloPage, m_pDoubleBassPage,
                                                         m_pBalalaikaPage, m_pMandolinPage, m_pDombraPage})
        m_pStack->addWidget(page);

    connect(explorer, SIGNAL(showViolin()), this, SLOT(slotShowViolin()));
    connect(explorer, SIGNAL(showViola()), this, SLOT(slotShowViola()));
    connect(explorer, SIGNAL(showCello()), this, SLOT(slotShowCello()));
    connect(explorer, SIGNAL(showDoubleBass()), this, SLOT(slotShowDoubleBass()));
    connect(explorer, SIGNAL(showGuitar()), this, SLOT(slotShowGuitar()));
    connect(explorer, SIGNAL(showBassGuitar()), this, SLOT(slotShowBassGuitar()));
    connect(explorer, SIGNAL(showUkulele()), this, SLOT(slotShowUkulele()));
    connect(explorer, SIGNAL(showBanjo()), this, SLOT(slotShowBanjo()));
    connect(explorer, SIGNAL(showMandolin()), this, SLOT(slotShowMandolin()));
    connect(explorer, SIGNAL(showBalalaika()), this, SLOT(slotShowBalalaika()));
    connect(explorer, SIGNAL(showDombra()), this, SLOT(slotShowDombra()));
    connect(explorer, SIGNAL(showMore()), this, SLOT(slotGotoPromotedApp()));
    connect(explorer, SIGNAL(repeatModeChangedTo(bool)), this, SLOT(slotSetRepeatMode(bool)));

    auto* separator = new QFrame;
    separator->setFrameStyle(QFrame::VLine | QFrame::Raised);
    separator->setLineWidth(2);
    separator->setObjectName(QStringLiteral("MainSeparator"));

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(explorer);
    layout->addWidget(separator);
    layout->addWidget(m_pStack);
    setLayout(layout);

    QMWidgets::App* app = QMWidgets::App::instance();
    // The window is not visible yet, so Qt holds back the resize event until just before the first
    // show; the size is then stored even if the user never changes it.
    resize(app->setting(QStringLiteral("Width"), DefaultWidth).toInt(),
           app->setting(QStringLiteral("Height"), DefaultHeight).toInt());

    // Has to agree with the button the explorer checks at the start, since no signal passes
    // between them during construction.
    m_pStack->setCurrentWidget(m_pGuitarPage);
}

TunersMainPage::~TunersMainPage() = default;

// Like the other show slots, this changes only the page; the explorer's checked button follows the
// user's click, not this call.
void TunersMainPage::slotShowViolin()
{
    m_pStack->setCurrentWidget(m_pViolinPage);
}
void TunersMainPage::slotShowViola()
{
    m_pStack->setCurrentWidget(m_pViolaPage);
}
void TunersMainPage::slotShowCello()
{
    m_pStack->setCurrentWidget(m_pCelloPage);
}
void TunersMainPage::slotShowDoubleBass()
{
    m_pStack->setCurrentWidget(m_pDoubleBassPage);
}
void TunersMainPage::slotShowGuitar()
{
    m_pStack->setCurrentWidget(m_pGuitarPage);
}
void TunersMainPage::slotShowBassGuitar()
{
    m_pStack->setCurrentWidget(m_pBassGuitarPage);
}
void TunersMainPage::slotShowUkulele()
{
    m_pStack->setCurrentWidget(m_pUkulelePage);
}
void TunersMainPage::slotShowBanjo()
{
    m_pStack->setCurrentWidget(m_pBanjoPage);
}
void TunersMainPage::slotShowBalalaika()
{
    m_pStack->setCurrentWidget(m_pBalalaikaPage);
}
void TunersMainPage::slotShowMandolin()
{
    m_pStack->setCurrentWidget(m_pMandolinPage);
}
void TunersMainPage::slotShowDombra()
{
    m_pStack->setCurrentWidget(m_pDombraPage);
}

// A new instrument has to be listed here as well as in the stack, or the repeat mode and the
// hiding of buttons would not reach its page.
QList<TunerBasePage*> TunersMainPage::pages() const
{
    return {m_pViolinPage,  m_pViolaPage, m_pCelloPage,     m_pDoubleBassPage, m_pGuitarPage, m_pBassGuitarPage,
            m_pUkulelePage, m_pBanjoPage, m_pBalalaikaPage, m_pMandolinPage,   m_pDombraPage};
}

// Hidden pages are told too, so switching instruments keeps the repeat mode.
void TunersMainPage::slotSetRepeatMode(bool on)
{
    for (TunerBasePage* page : pages())
        page->slotSetRepeatMode(on);
}

// Independent of the constructor's hideExplorer: the creator of the window decides on each
// separately.
void TunersMainPage::hideCommonButtons()
{
    for (TunerBasePage* page : pages())
        page->hideCommonButtons();
}

void TunersMainPage::slotGotoPromotedApp()
{
    QMWidgets::LinkOpener::open(
        QUrl(QMWidgets::storeAppLink(QLatin1String(PromotedAppName), QLatin1String(PromotedAppId))));
}

void TunersMainPage::resizeEvent(QResizeEvent* event)
{
    QMWidgets::App* app = QMWidgets::App::instance();
    app->setSetting(QStringLiteral("Width"), event->size().width());
    // Stored at every step of a drag, so the last event wins: going from 736 by 636 to 800 by 700
    // leaves 800 and 700.
    app->setSetting(QStringLiteral("Height"), event->size().height());
    QWidget::resizeEvent(event);
}

int screenFraction(int divisor)
{
    // Keeps a zero divisor from reaching the division.
    if (divisor <= 0)
        return 0;
    // Integer division drops the remainder: a side of 1080 with divisor 7 gives 154.
    return QMWidgets::App::shortestScreenSide() / divisor;
}

}  // namespace QMMusic
