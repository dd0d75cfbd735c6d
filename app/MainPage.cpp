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
    itemsPanel = new ItemsPanel(this);
    stack = new QStackedWidget;
    connect(itemsPanel, SIGNAL(itemChanged(const QString&)), this, SLOT(slotItemChanged(const QString&)));

    bass2Page = new QMMusic::BassChordsMainPage2(nullptr);
    balalaikaPage = new QMMusic::BalalaikaChordsMainPage(nullptr);
    banjoPage = new QMMusic::BanjoChordsMainPage(nullptr);
    guitarPage = new QMMusic::GuitarChordsMainPage(nullptr);
    mandolinPage = new QMMusic::MandolinChordsMainPage(nullptr);
    pianoPage = new QMMusic::PianoChordsMainPage(nullptr);
    ukulelePage = new QMMusic::UkuleleChordsMainPage(nullptr);

    const QList<QWidget*> stackOrder = {pianoPage, bass2Page, balalaikaPage, banjoPage,
                                        guitarPage, mandolinPage, ukulelePage};
    for (QWidget* page : stackOrder)
        stack->addWidget(page);

    setUpMenuBars();

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(stack, 0);
    setLayout(layout);

    restoreSize();
    QMWidgets::App::showHelpOnStart();
}

void MainPage::setUpMenuBars()
{
    const QList<QMMusic::ChordsMainPage*> pages = {guitarPage, balalaikaPage, ukulelePage, banjoPage,
                                                  pianoPage,  mandolinPage,  bass2Page};
    // Decoded once for all seven menus.
    const QPixmap otherAppsIcon(QStringLiteral(":/app.png"));
    for (QMMusic::ChordsMainPage* page : pages) {
        QMWidgets::PromoMenuBar* bar = page->menuBar();
        addInstrumentsButton(bar);
        addOtherApps(bar, otherAppsIcon, page == balalaikaPage || page == banjoPage || page == mandolinPage ? 2 : 3);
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
    itemsPanel->exec();
}

QWidget* MainPage::pageOfItem(const QString& name) const
{
    const QList<QPair<QString, QWidget*>> items = {
        {QStringLiteral("PianoItem"), pianoPage},         {QStringLiteral("BassItem"), bass2Page},
        {QStringLiteral("BalalaikaItem"), balalaikaPage}, {QStringLiteral("BanjoItem"), banjoPage},
        {QStringLiteral("GuitarItem"), guitarPage},       {QStringLiteral("MandolinItem"), mandolinPage},
        {QStringLiteral("UkuleleItem"), ukulelePage},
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
    if (auto* current = qobject_cast<QMMusic::ChordsMainPage*>(stack->currentWidget())) {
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
    stack->setCurrentWidget(target);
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
