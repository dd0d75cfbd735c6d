#pragma once

#include <QMMusic/common/BaseMainPage.h>

#include <QString>
#include <QStringList>
#include <QVector>

namespace QMMusic {

class ChordsButtonsPanel;
class ChordView;
class Transposer;

// The common part of every instrument chord page: menu bar, root and chord-type chooser,
// chord views and transposer strip in one column, and the instrument's 132 chords (sample
// paths and values per chord index). An instrument page builds its sample paths, names its
// instrument, fills the chords in initChords and opens on chord 0 ("A").
class ChordsMainPage : public BaseMainPage
{
    Q_OBJECT
public:
    explicit ChordsMainPage(QWidget* parent);

    // Fills all 132 entries of both tables through the page's addChord; the instrument page's
    // constructor calls it once.
    virtual void initChords() = 0;

    void setInstrument(const QString& name);

    // What the main window carries from one instrument page to the next.
    void setChord(const QString& name);
    QString chordName() const;
    int currentTabIndex() const;
    void setCurrentTabIndex(int index);
    QStringList chords() const;
    void setChords(const QStringList& texts);
    void updateFavoritesMenu();
    void loadSoundSetting();

public slots:
    // Hands every non-empty path to the audio pool, in list order and without delay, so all
    // strings sound together.
    void slotPlayChord(QStringList paths);
    void slotPlay();

private slots:
    void slotSetChordAndName(int index, const QString& name);

protected:
    ChordsButtonsPanel* m_pButtonsPanel = nullptr;
    ChordView* m_pChordView = nullptr;
    int m_nCurrentIndex = 0;
    // Per chord index: one sample path per string (or piano key), empty for a silent one.
    QVector<QStringList> m_vecChordSamples;
    // Per chord index: the values the views draw (frets, or the piano's key flags).
    QVector<QVector<int>> m_vecChordValues;
    Transposer* m_pTransposer = nullptr;
    // "Resources/": the folder in front of every sample file name.
    QString m_strSamplesPath;
};

}  // namespace QMMusic
