#include "MainPage.h"

#include "DesktopFit.h"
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
#include <QWindow>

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
    // The frame is known only once the window manager has framed the shown window.
    resizeOnDesktop(sizeOnDesktop(QMargins()));
}

QSize MainPage::storedSize() const
{
    return QSize(app()->setting(QStringLiteral("Width"), DefaultSide).toInt(),
                 app()->setting(QStringLiteral("Height"), DefaultSide).toInt());
}

// A size stored on a larger desktop, or a corrupted one, must not put the window, or its frame,
// beyond this desktop.
QSize MainPage::sizeOnDesktop(const QMargins& frame) const
{
    QSize size = storedSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = insideSizeOnDesktop(size, screen->availableVirtualSize(), frame, QSize(DefaultSide, DefaultSide));
    return size.expandedTo(minimumSizeHint()).expandedTo(QSize(1, 1));
}

void MainPage::resizeOnDesktop(const QSize& size)
{
    // Shrinking to fit this desktop is not the user's choice: the stored size stays for a larger one.
    const QSize stored = storedSize();
    fittedSize = size.width() < stored.width() || size.height() < stored.height() ? size : QSize();
    resize(size);
}

// Once, when the frame is first known: every later size is the user's or the window manager's.
void MainPage::fitFrameOnDesktop()
{
    const QWindow* window = windowHandle();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (frameFitted || !window || !screen || window->frameMargins().isNull())
        return;
    frameFitted = true;
    const QMargins frame = window->frameMargins();
    const QSize size = sizeOnDesktop(frame);
    if (size == this->size())
        return;
    resizeOnDesktop(size);
    const QRect framed(frameGeometry().topLeft(), size.grownBy(frame));
    const QPoint position = framePositionOnDesktop(framed, screen->availableVirtualGeometry());
    if (position != framed.topLeft())
        move(position);
}

void MainPage::resizeEvent(QResizeEvent* event)
{
    if (event->size() != fittedSize) {
        fittedSize = QSize();
        app()->setSetting(QStringLiteral("Width"), event->size().width());
        app()->setSetting(QStringLiteral("Height"), event->size().height());
    }
    QFrame::resizeEvent(event);
}

// The window manager frames the window after it is shown, which moves the window's inside.
void MainPage::moveEvent(QMoveEvent* event)
{
    QFrame::moveEvent(event);
    fitFrameOnDesktop();
}

// A frame the platform draws itself is known already, before the window appears.
void MainPage::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    fitFrameOnDesktop();
}
