#include "MainPage.h"

#include "ItemsPanel.h"

#include <QMMusic/chords/BalalaikaChordsMainPage.h>
#include <QMMusic/chords/BanjoChordsMainPage.h>
#include <QMMusic/chords/BassChordsMainPage2.h>
#include <QMMusic/chords/GuitarChordsMainPage.h>
#include <QMMusic/chords/MandolinChordsMainPage.h>
#include <QMMusic/chords/PianoChordsMainPage.h>
#include <QMMusic/chords/UkuleleChordsMainPage.h>
#include <QMWidgets/application/App.h>
#include <QMWidgets/application/MakerLinks.h>
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStackedWidget>

#include <iterator>

namespace {

constexpr int DefaultSide = 620;

QMWidgets::App* app()
{
    return QMWidgets::App::instance();
}

}  // namespace

MainPage::MainPage(QWidget* parent)
    : QFrame(parent)
{
    m_itemsPanel = new ItemsPanel(this);
    m_stack = new QStackedWidget;
    connect(m_itemsPanel, SIGNAL(itemChanged(const QString&)), this, SLOT(slotItemChanged(const QString&)));

    m_bass2Page = new QMMusic::BassChordsMainPage2(nullptr);
    m_balalaikaPage = new QMMusic::BalalaikaChordsMainPage(nullptr);
    m_banjoPage = new QMMusic::BanjoChordsMainPage(nullptr);
    m_guitarPage = new QMMusic::GuitarChordsMainPage(nullptr);
    m_mandolinPage = new QMMusic::MandolinChordsMainPage(nullptr);
    m_pianoPage = new QMMusic::PianoChordsMainPage(nullptr);
    m_ukulelePage = new QMMusic::UkuleleChordsMainPage(nullptr);

    const QList<QWidget*> stackOrder = {m_pianoPage, m_bass2Page, m_balalaikaPage, m_banjoPage,
                                        m_guitarPage, m_mandolinPage, m_ukulelePage};
    for (QWidget* page : stackOrder)
        m_stack->addWidget(page);

    setUpMenuBars();

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_stack, 0);
    setLayout(layout);

    restoreSize();
    QMWidgets::App::showHelpOnStart();
}

void MainPage::setUpMenuBars()
{
    const QList<QMMusic::ChordsMainPage*> pages = {m_guitarPage, m_balalaikaPage, m_ukulelePage, m_banjoPage,
                                                  m_pianoPage,  m_mandolinPage,  m_bass2Page};
    // Decoded once for all seven menus.
    const QPixmap otherAppsIcon(QStringLiteral(":/app.png"));
    for (QMMusic::ChordsMainPage* page : pages) {
        QMWidgets::PromoMenuBar* bar = page->menuBar();
        addInstrumentsButton(bar);
        addOtherApps(bar, otherAppsIcon, page == m_balalaikaPage || page == m_banjoPage || page == m_mandolinPage ? 2 : 3);
        page->initShop();
    }
}

void MainPage::addOtherApps(QMWidgets::PromoMenuBar* bar, const QPixmap& icon, int count)
{
    struct OtherApp
    {
        const char* title;
        const char* path;
    };
    static const OtherApp apps[] = {
        {QT_TR_NOOP("Notes Finder"), "/apps/notesfinder"},
        {QT_TR_NOOP("Instrument Tuners"), "/apps/tuners"},
        {QT_TR_NOOP("Metronome"), "/apps/metronome"},
    };
    for (int i = 0; i < count && i < int(std::size(apps)); ++i)
        bar->addApp(icon, tr(apps[i].title), QLatin1String(QMWidgets::MakerLinks::SiteRoot) + QLatin1String(apps[i].path));
}

void MainPage::addInstrumentsButton(QMWidgets::PromoMenuBar* bar)
{
    auto* button = new QPushButton;
    button->setFlat(true);
    button->setObjectName(QStringLiteral("InstrumentsButton"));
    button->setFixedSize(150, 40);
    bar->addCenterWidget(button);
    connect(button, SIGNAL(clicked()), this, SLOT(slotIntrumentClicked()));
    bar->hideRateButton();
    bar->hideMoreAppsButton();
}

void MainPage::slotIntrumentClicked()
{
    m_itemsPanel->exec();
}

QWidget* MainPage::pageOfItem(const QString& name) const
{
    const QList<QPair<QString, QWidget*>> items = {
        {QStringLiteral("PianoItem"), m_pianoPage},         {QStringLiteral("BassItem"), m_bass2Page},
        {QStringLiteral("BalalaikaItem"), m_balalaikaPage}, {QStringLiteral("BanjoItem"), m_banjoPage},
        {QStringLiteral("GuitarItem"), m_guitarPage},       {QStringLiteral("MandolinItem"), m_mandolinPage},
        {QStringLiteral("UkuleleItem"), m_ukulelePage},
    };
    for (const auto& item : items) {
        if (item.first == name)
            return item.second;
    }
    return nullptr;
}

void MainPage::slotItemChanged(const QString& name)
{
    QString chordName = QStringLiteral("A");
    QStringList chords;
    int tabIndex = 0;
    if (auto* current = qobject_cast<QMMusic::ChordsMainPage*>(m_stack->currentWidget())) {
        chordName = current->chordName();
        chords = current->chords();
        tabIndex = current->currentTabIndex();
    }

    auto* target = qobject_cast<QMMusic::ChordsMainPage*>(pageOfItem(name));
    if (!target)
        return;

    target->setChords(chords);
    target->setCurrentTabIndex(tabIndex);
    target->updateFavoritesMenu();
    target->setChord(chordName);
    target->loadSoundSetting();
    m_stack->setCurrentWidget(target);
}

void MainPage::restoreSize()
{
    QSize size(app()->setting(QStringLiteral("Width"), DefaultSide).toInt(),
               app()->setting(QStringLiteral("Height"), DefaultSide).toInt());
    // A corrupted or foreign value must not make a window larger than the desktop.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableVirtualSize().expandedTo(QSize(DefaultSide, DefaultSide)));
    resize(size.expandedTo(minimumSizeHint()).expandedTo(QSize(1, 1)));
}

void MainPage::resizeEvent(QResizeEvent* event)
{
    app()->setSetting(QStringLiteral("Width"), event->size().width());
    app()->setSetting(QStringLiteral("Height"), event->size().height());
    QFrame::resizeEvent(event);
}
