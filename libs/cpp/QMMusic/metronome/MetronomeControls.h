#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace QMMusic {

// The metronome's control panel: the tempo in beats per minute with a minus and a plus step,
// the six classical tempo names that each jump to the start of their range, two switches that
// turn the visible and the audible tick off, and a button whose menu sets the beats in a bar.
// It keeps no state beyond its widgets and the beat count and reports every change by a signal.
class MetronomeControls : public QFrame
{
    Q_OBJECT
public:
    static constexpr int slowestTempo = 38;
    static constexpr int fastestTempo = 208;

    explicit MetronomeControls(QWidget* parent);
    ~MetronomeControls() override;

    // The tempo shown, in beats per minute.
    int tempo() const;
    // Shows the tempo and announces it through intervalChanged().
    void setTempo(int tempo);
    int beatsCount() const { return m_beatsPerBar; }
    // Makes the row whose range holds the tempo current, unless it is already; a tempo outside
    // the rows' ranges changes nothing.
    void selectTempoItem(int tempo);

public slots:
    void slotTempoInc();
    void slotTempoDec();
    void slotCurrentItemChanged();
    void slotBeatsCountChanged();

signals:
    void beatsCountChanged(int count);
    // true: the tick is no longer shown.
    void visibleTickChanged(bool off);
    // true: the tick is no longer heard.
    void audibleTickChanged(bool off);
    // The new tempo in beats per minute.
    void intervalChanged(int tempo);

private:
    QPushButton* createButton(const QString& objectName);
    void createBeatsMenu();
    void createTempoList();
    void layOut();
    QTreeWidgetItem* itemForTempo(int tempo) const;

    QPushButton* m_visibleTickButton = nullptr;
    QPushButton* m_audibleTickButton = nullptr;
    QTreeWidget* m_tempoList = nullptr;
    QPushButton* m_beatsCountButton = nullptr;
    QPushButton* m_beatButton = nullptr;
    QLabel* m_tempoLabel = nullptr;
    QPushButton* m_tempoIncButton = nullptr;
    QPushButton* m_tempoDecButton = nullptr;
    int m_beatsPerBar = 4;
    QTreeWidgetItem* m_largoItem = nullptr;
    QTreeWidgetItem* m_adagioItem = nullptr;
    QTreeWidgetItem* m_andanteItem = nullptr;
    QTreeWidgetItem* m_moderatoItem = nullptr;
    QTreeWidgetItem* m_allegroItem = nullptr;
    QTreeWidgetItem* m_prestoItem = nullptr;
};

}  // namespace QMMusic
