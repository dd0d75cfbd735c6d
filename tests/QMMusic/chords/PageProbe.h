#pragma once

#include <QMMusic/chords/ChordView.h>
#include <QMMusic/chords/ChordsButtonsPanel.h>
#include <QMMusic/chords/ChordsMainPage.h>
#include <QMMusic/chords/ChordStandardView.h>
#include <QMMusic/chords/ChordTabView.h>
#include <QMMusic/chords/ChordPhotoView.h>
#include <QMMusic/transposer/Transposer.h>

#include <QPushButton>
#include <QtTest>

#include <memory>
#include <utility>

namespace PageTests {

// One chord page as the tests see it: the real page, plus a look at its two chord tables and a
// way to store a chord of the test's choosing.
class PageProbe
{
public:
    virtual ~PageProbe() = default;
    virtual QMMusic::ChordsMainPage* page() = 0;
    virtual QStringList samples(int index) const = 0;
    virtual QVector<int> values(int index) const = 0;
    virtual void addChord(int index, const QVector<int>& values) = 0;
};

// Strings is the number of int values the page's addChord takes; 0 for one vector of key flags.
template <typename Page, int Strings>
class Probe : public Page, public PageProbe
{
public:
    Probe() : Page(nullptr) {}
    QMMusic::ChordsMainPage* page() override { return this; }
    QStringList samples(int index) const override { return this->m_vecChordSamples.at(index); }
    QVector<int> values(int index) const override { return this->m_vecChordValues.at(index); }
    void addChord(int index, const QVector<int>& values) override
    {
        if constexpr (Strings == 0)
            Page::addChord(index, values);
        else
            addSpread(index, values, std::make_index_sequence<Strings>());
    }

private:
    template <std::size_t... String>
    void addSpread(int index, const QVector<int>& values, std::index_sequence<String...>)
    {
        Page::addChord(index, values.at(String)...);
    }
};

using ProbeFactory = std::unique_ptr<PageProbe> (*)();

template <typename Page, int Strings>
std::unique_ptr<PageProbe> makeProbe()
{
    return std::make_unique<Probe<Page, Strings>>();
}

inline QMMusic::ChordsButtonsPanel* panelOf(QWidget* page)
{
    return page->findChild<QMMusic::ChordsButtonsPanel*>();
}

inline QMMusic::ChordView* chordViewOf(QWidget* page)
{
    return page->findChild<QMMusic::ChordView*>();
}

inline QMMusic::Transposer* transposerOf(QWidget* page)
{
    return page->findChild<QMMusic::Transposer*>();
}

// The chooser button with that caption (the major type's caption is empty).
inline QPushButton* panelButton(QWidget* page, const QString& text)
{
    for (QPushButton* button : panelOf(page)->findChildren<QPushButton*>()) {
        if (button->text() == text && button->objectName() == QLatin1String("PanelButton"))
            return button;
    }
    return nullptr;
}

const char* const RootTexts[12] = {"A", "A b", "B", "B b", "C", "D", "D b", "E", "E b", "F", "G", "G b"};
const char* const TypeTexts[11] = {"", "m", "aug", "dim", "6", "m6", "7", "maj7", "m7", "9", "sus4"};

inline QString chordNameOf(int index)
{
    return QLatin1String(RootTexts[index / 11]) + QLatin1String(TypeTexts[index % 11]);
}

// Chooses the chord as a user does: its root button, then its type button.
inline void clickChord(QWidget* page, int index)
{
    QPushButton* root = panelButton(page, QLatin1String(RootTexts[index / 11]));
    QPushButton* type = panelButton(page, QLatin1String(TypeTexts[index % 11]));
    QVERIFY(root && type);
    QTest::mouseClick(root, Qt::LeftButton);
    QTest::mouseClick(type, Qt::LeftButton);
}

inline void clickPlay(QWidget* page)
{
    auto* play = chordViewOf(page)->findChild<QPushButton*>(QStringLiteral("PlayButton"));
    QVERIFY(play);
    QTest::mouseClick(play, Qt::LeftButton);
}

// Fails unless the three views show the chord under that name with those values.
inline bool viewsShow(QWidget* page, int index, const QString& name, const QVector<int>& values)
{
    QMMusic::ChordView* view = chordViewOf(page);
    const QMMusic::ChordBaseView* views[] = {view->standardView(), view->tabView(), view->photoView()};
    for (const QMMusic::ChordBaseView* shown : views) {
        if (shown->chordIndex() != index || shown->chordName() != name || shown->chordValues() != values)
            return false;
    }
    return true;
}

// The path the pool receives for a sample file of the resources folder.
inline QString absoluteSamplePath(const QString& fileName)
{
    return QFileInfo(QStringLiteral("Resources/") + fileName).absoluteFilePath();
}

}  // namespace PageTests
