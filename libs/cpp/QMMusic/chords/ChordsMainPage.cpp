/*
 * Lays the shared chord page out as one column and links its parts by signals. A chord chosen in
 * the buttons panel arrives in slotSetChordAndName, which stores its index and has the view draw
 * that chord's values. Play requests from the view and the transposer both reach slotPlay, which
 * sounds the samples stored under the same index. The tables start with empty entries, so an
 * instrument page must fill them before a chord can be shown or heard.
 */
#include <QMMusic/chords/ChordsMainPage.h>

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/ChordView.h>
#include <QMMusic/chords/ChordsButtonsPanel.h>
#include <QMMusic/transposer/Transposer.h>

#include <QMMultiMedia/AudioPoolPlayer.h>
#include <QMWidgets/application/App.h>
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QVBoxLayout>

namespace QMMusic {

// Both tables get their full size here because the instrument pages assign entries by index
// instead of appending.
ChordsMainPage::ChordsMainPage(QWidget* parent)
    : BaseMainPage(parent)
    , m_vecChordSamples(ChordCount)
    , m_vecChordValues(ChordCount)
{
    setObjectName(QStringLiteral("MainPage"));
    QMMultiMedia::AudioPoolPlayer::instance()->setVolume(50);
    setMinimumSize(400, 600);
    // A library user without the program's application object still finds "Resources/".
    const QMWidgets::App* app = QMWidgets::App::instance();
    // Set in this base constructor so that it is ready when an instrument page's member
    // initializer passes it to m_samplePaths.
    m_strSamplesPath = app ? app->resourcesPath() : QStringLiteral("Resources/");

    m_pButtonsPanel = new ChordsButtonsPanel(nullptr);
    m_pChordView = new ChordView(nullptr);
    m_pTransposer = new Transposer(nullptr);
    m_pTransposer->setButtonsPanel(m_pButtonsPanel);

    connect(m_pButtonsPanel, SIGNAL(chordChanged(int, const QString&)), this,
            SLOT(slotSetChordAndName(int, const QString&)));
    connect(m_pChordView, SIGNAL(play()), this, SLOT(slotPlay()));
    connect(m_pTransposer, SIGNAL(play()), this, SLOT(slotPlay()));

    if (QMWidgets::App::isSmallScreen()) {
        m_pButtonsPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_pChordView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // setLayout makes the page the parent of the widgets added before it, which were created
    // without one.
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(menuBar());
    layout->addWidget(m_pButtonsPanel);
    layout->addWidget(m_pChordView);
    layout->addWidget(m_pTransposer);
    setLayout(layout);
}

void ChordsMainPage::setInstrument(const QString& name)
{
    m_pChordView->setInstrument(name);
}

void ChordsMainPage::setChord(const QString& name)
{
    // The panel announces the chord, so the stored index and the view follow through
    // slotSetChordAndName.
    m_pButtonsPanel->setChord(name);
}

QString ChordsMainPage::chordName() const
{
    return m_pButtonsPanel->chordName();
}

int ChordsMainPage::currentTabIndex() const
{
    return m_pTransposer->currentTabIndex();
}

void ChordsMainPage::setCurrentTabIndex(int index)
{
    m_pTransposer->setCurrentTabIndex(index);
}

QStringList ChordsMainPage::chords() const
{
    return m_pTransposer->chords();
}

void ChordsMainPage::setChords(const QStringList& texts)
{
    m_pTransposer->setChords(texts);
}

void ChordsMainPage::updateFavoritesMenu()
{
    m_pTransposer->updateFavoritesMenu();
}

void ChordsMainPage::loadSoundSetting()
{
    m_pTransposer->loadSoundSetting();
}

void ChordsMainPage::slotPlayChord(QStringList paths)
{
    QMMultiMedia::AudioPoolPlayer* pool = QMMultiMedia::AudioPoolPlayer::instance();
    for (const QString& path : paths) {
        if (!path.isEmpty())
            pool->play(path);
    }
}

void ChordsMainPage::slotPlay()
{
    slotPlayChord(m_vecChordSamples.at(m_nCurrentIndex));
}

void ChordsMainPage::slotSetChordAndName(int index, const QString& name)
{
    // Index 131, which the panel gives for an unknown name, is the last of the 132 entries and
    // passes; 132 would be turned away.
    if (index < 0 || index >= m_vecChordValues.size())
        return;
    m_nCurrentIndex = index;
    m_pChordView->setChord(index, m_vecChordValues.at(index), name);
}

}  // namespace QMMusic
