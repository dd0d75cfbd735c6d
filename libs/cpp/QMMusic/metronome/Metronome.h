#pragma once

#include <QMMusic/metronome/TickGrid.h>

#include <QFrame>
#include <QPixmap>
#include <QString>
#include <QTimer>

#include <deque>

namespace QMMusic {

class MetronomeBeats;
class MetronomeControls;

// A metronome that ticks from construction until it is destroyed: a pair of eyes looks left
// and right in turn with every beat and flashes on the first beat of the bar, a tick sounds on
// ordinary beats and a bell on the first, and a row of labels shows the beat that is sounding.
// The controls below choose the tempo, the beats in a bar and whether the tick is seen and heard.
// When the tick is heard through a sound device, the picture of a beat changes as its sound is
// heard rather than when its timer fires.
class Metronome : public QFrame
{
    Q_OBJECT
public:
    explicit Metronome(QWidget* parent);
    ~Metronome() override;

    // Plays one sound file of the resources folder through the sound engine, on the frame of
    // the output timeline where the tick due sounds; it may overlap any other sound.
    void playSound(const QString& fileName);
    // An ordinary beat: the eyes picture for the switches' state, and the tick when withSound.
    void showTick(bool withSound);
    // The beat logic of one tick (advance) or of a refresh after a switch (no sound, no step).
    void showBeat(bool advance);
    // Draws one picture centred in the widget at its size in device-independent pixels.
    void drawPicture(QPainter* painter, QPixmap* pixmap);

    // The scene pictures, each loaded on first use at the widget's size and kept until a resize.
    QPixmap* basePixmap();
    QPixmap* eyesRightPixmap();
    QPixmap* beatPixmap();
    QPixmap* muteEyesLeftPixmap();
    QPixmap* muteEyesRightPixmap();
    QPixmap* muteBeatPixmap();
    QPixmap* eyesClosedPixmap();
    QPixmap* eyesClosedMutePixmap();
    void clearPictures();

public slots:
    void slotTick();
    void slotVisibleTickChanged(bool hidden);
    void slotAudibleTickChanged(bool muted);
    // Restarts the timer at the tempo in beats per minute; a tempo of 0 or less is ignored.
    void slotTickIntervalChanged(int beatsPerMinute);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPixmap* cachedPixmap(QPixmap& cache, const QString& resource);
    void showBeatLabel(int beat);
    // How long until the sound placed on this frame is heard, in milliseconds (0 without one).
    static int msUntilHeard(qint64 frame);
    // Shows the picture and beat of the last tick at once, rather than when its sound is heard.
    void showWaitingPicture();
    // Shows the pictures and beats of the ticks whose sounds are heard now, in turn, and waits for the next.
    void showPicturesHeard();
    void showFirstWaitingPicture();
    QPixmap accentPixmap();
    void layOut();

    MetronomeControls* m_controls = nullptr;
    MetronomeBeats* m_beats = nullptr;
    QPixmap m_basePixmap;
    QPixmap m_eyesRightPixmap;
    QPixmap m_beatPixmap;
    QPixmap m_muteEyesLeftPixmap;
    QPixmap m_muteEyesRightPixmap;
    QPixmap m_muteBeatPixmap;
    QPixmap m_eyesClosedPixmap;
    QPixmap m_eyesClosedMutePixmap;
    QPixmap m_currentPixmap;
    int m_beatOnScreen = -1;
    // The pictures and beats of the last ticks until their sounds are heard, oldest first.
    struct WaitingPicture
    {
        QPixmap pixmap;
        int beat = -1;
        qint64 soundFrame = -1;
    };
    std::deque<WaitingPicture> m_waitingPictures;
    QTimer m_pictureTimer;
    qint64 m_tickSoundFrame = -1;
    QTimer m_timer;
    int m_tickCount = 0;
    bool m_visibleTick = true;
    bool m_audibleTick = true;
    int m_beatIndex = 0;
    QString m_resourcesPath;
    TickGrid m_tickGrid;
};

}  // namespace QMMusic
