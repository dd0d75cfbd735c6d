#pragma once

#include <QImage>
#include <QMap>
#include <QRect>
#include <QString>

#include <memory>

class MainPage;

// The program's own window, built with its style sheet on the offscreen platform, and the parts
// of it the introduction slides show: every picture is a rendering of the real widgets, so the
// slides always show the layout the program has.
class SlideScenes
{
public:
    // Needs the program's application object and compiled-in pictures.
    SlideScenes();
    ~SlideScenes();

    // A rendered part and where its named children lie in it.
    struct Scene
    {
        QImage image;
        QMap<QString, QRect> places;
    };

    // The whole window on the piano page, A major.
    Scene window() const { return m_window; }
    // The menu bar: "MoreButton", "InstrumentsButton", "IntroButton", "ShareButton", "JoinButton",
    // "AppButton".
    Scene menuBar() const { return m_menuBar; }
    // The instrument chooser with the guitar checked.
    Scene instrumentChooser() const { return m_chooser; }
    // The chord chooser with C and "7" pressed: "C" and "7" name the two buttons.
    Scene chordPanel() const { return m_panel; }
    // The guitar's chord view of C7: "PlayButton".
    Scene chordView() const { return m_chordView; }
    // The piano's chord view of A major: "PlayButton".
    Scene pianoChordView() const { return m_pianoView; }
    // The strip with a chord sequence: "PushButtonAdd", "PushButtonRemove", "Transpose",
    // "Favorites", and its opened transpose menu and favourites menu, each with one entry lit
    // ("lit").
    Scene transposer() const { return m_transposer; }
    Scene transposeMenu() const { return m_transposeMenu; }
    Scene favoritesMenu() const { return m_favoritesMenu; }

private:
    std::unique_ptr<MainPage> m_page;
    Scene m_window;
    Scene m_menuBar;
    Scene m_chooser;
    Scene m_panel;
    Scene m_chordView;
    Scene m_pianoView;
    Scene m_transposer;
    Scene m_transposeMenu;
    Scene m_favoritesMenu;
};
