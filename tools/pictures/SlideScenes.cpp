#include "SlideScenes.h"

#include "ItemsPanel.h"
#include "MainPage.h"

#include <QMMusic/chords/ChordView.h>
#include <QMMusic/chords/ChordsButtonsPanel.h>
#include <QMMusic/chords/ChordsMainPage.h>
#include <QMMusic/transposer/DefaultFavorite.h>
#include <QMMusic/transposer/Transposer.h>
#include <QMWidgets/application/App.h>
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// A window as it shows, or a part of a window with what its parents paint behind it.
QImage rendered(QWidget* widget)
{
    QWidget* window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->grab(area).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QMMusic::ChordsMainPage* currentPage(MainPage* window)
{
    return qobject_cast<QMMusic::ChordsMainPage*>(window->findChild<QStackedWidget*>()->currentWidget());
}

QPushButton* buttonWithText(QWidget* root, const QString& objectName, const QString& text)
{
    for (QPushButton* button : root->findChildren<QPushButton*>(objectName)) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

// Where a child lies within the rendered ancestor.
QRect placeIn(QWidget* ancestor, QWidget* child)
{
    return child ? QRect(child->mapTo(ancestor, QPoint(0, 0)), child->size()) : QRect();
}

SlideScenes::Scene sceneOf(QWidget* widget)
{
    settle();
    return {rendered(widget), {}};
}

// An opened menu, with one entry lit as under the pointer.
SlideScenes::Scene openedMenu(QMenu* menu, const QString& litEntry)
{
    menu->popup(QPoint(0, 0));
    settle();
    QRect lit;
    for (QAction* action : menu->actions()) {
        if (action->text() == litEntry) {
            menu->setActiveAction(action);
            lit = menu->actionGeometry(action);
        }
    }
    settle();
    SlideScenes::Scene scene{rendered(menu), {{QStringLiteral("lit"), lit}}};
    menu->hide();
    return scene;
}

}  // namespace

SlideScenes::SlideScenes()
{
    auto* app = QMWidgets::App::instance();
    app->setSetting(QStringLiteral("NeverShowItAgain"), true);
    app->setSetting(QStringLiteral("FavoritesCount"), 2);
    app->setSetting(QStringLiteral("Favorite0"), QStringLiteral("Evening Song:C\n,A\nm,F\n,G\n7,C\n"));
    app->setSetting(QStringLiteral("Favorite1"), QMMusic::defaultFavoriteText);

    m_page = std::make_unique<MainPage>(nullptr);
    m_page->resize(620, 620);
    m_page->show();
    settle();

    // The piano page, as the program opens.
    m_window = sceneOf(m_page.get());
    QMMusic::ChordsMainPage* piano = currentPage(m_page.get());
    m_pianoView = sceneOf(piano->findChild<QMMusic::ChordView*>());
    m_pianoView.places.insert(QStringLiteral("PlayButton"),
                              placeIn(piano->findChild<QMMusic::ChordView*>(),
                                      piano->findChild<QPushButton*>(QStringLiteral("PlayButton"))));

    QMWidgets::PromoMenuBar* bar = piano->menuBar();
    m_menuBar = sceneOf(bar);
    for (const char* name : {"MoreButton", "InstrumentsButton", "IntroButton", "ShareButton", "JoinButton", "AppButton"})
        m_menuBar.places.insert(QLatin1String(name), placeIn(bar, bar->findChild<QPushButton*>(QLatin1String(name))));

    auto* chooser = m_page->findChild<ItemsPanel*>();
    chooser->findChild<QPushButton*>(QStringLiteral("GuitarItem"))->setChecked(true);
    chooser->show();
    m_chooser = sceneOf(chooser);
    chooser->hide();

    // The guitar page with C7, as after choosing the guitar.
    piano->setChord(QStringLiteral("C7"));
    QMetaObject::invokeMethod(m_page.get(), "slotItemChanged", Q_ARG(QString, QStringLiteral("GuitarItem")));
    settle();
    QMMusic::ChordsMainPage* guitar = currentPage(m_page.get());

    auto* panel = guitar->findChild<QMMusic::ChordsButtonsPanel*>();
    m_panel = sceneOf(panel);
    m_panel.places.insert(QStringLiteral("C"),
                          placeIn(panel, buttonWithText(panel, QStringLiteral("PanelButton"), QStringLiteral("C"))));
    m_panel.places.insert(QStringLiteral("7"),
                          placeIn(panel, buttonWithText(panel, QStringLiteral("PanelButton"), QStringLiteral("7"))));

    auto* chordView = guitar->findChild<QMMusic::ChordView*>();
    m_chordView = sceneOf(chordView);
    m_chordView.places.insert(QStringLiteral("PlayButton"),
                              placeIn(chordView, chordView->findChild<QPushButton*>(QStringLiteral("PlayButton"))));

    auto* strip = guitar->findChild<QMMusic::Transposer*>();
    strip->setChords({QStringLiteral("C\n"), QStringLiteral("A\nm"), QStringLiteral("F\n"), QStringLiteral("G\n7"),
                      QStringLiteral("C\n")});
    strip->setCurrentTabIndex(3);
    m_transposer = sceneOf(strip);
    for (const char* name : {"PushButtonAdd", "PushButtonRemove"})
        m_transposer.places.insert(QLatin1String(name), placeIn(strip, strip->findChild<QPushButton*>(QLatin1String(name))));
    for (const char* text : {"Transpose", "Favorites"}) {
        m_transposer.places.insert(
            QLatin1String(text),
            placeIn(strip, buttonWithText(strip, QStringLiteral("TransposerButton"), QLatin1String(text))));
    }
    m_transposeMenu = openedMenu(strip->transposeMenu(), QStringLiteral("2 #"));
    m_favoritesMenu = openedMenu(strip->favoritesMenu(), QStringLiteral("Lanterns on the Quay"));
}

SlideScenes::~SlideScenes() = default;
