#pragma once

#include <QFrame>
#include <QVector>

class QLabel;

namespace QMMusic {

// The row of beat labels above the metronome: twelve squares, as many shown as the bar has
// beats, and the beat that is sounding as the one enabled label (its look comes from the
// style sheet's rules for "Beat").
class MetronomeBeats : public QFrame
{
    Q_OBJECT
public:
    static constexpr int maximumBeats = 12;

    explicit MetronomeBeats(QWidget* parent);
    ~MetronomeBeats() override;

    // Enables label i alone; an index outside the row changes nothing.
    void setCurrentBeat(int i);
    int beatsCount() const { return m_count; }

public slots:
    // Shows the first n labels and hides the rest; a count outside 0 to 12 changes nothing.
    void slotSetBeats(int n);

private:
    QVector<QLabel*> m_labels;
    int m_count = 0;
};

}  // namespace QMMusic
