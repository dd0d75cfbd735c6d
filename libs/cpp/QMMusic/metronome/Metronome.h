#pragma once

#include <QMMultiMedia/NativeAudioPlayer.h>

#include <QFrame>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace QMMusic {

class MetronomeBeats;
class MetronomeControls;

// A metronome that ticks from construction until it is destroyed: a pair of eyes looks left
// and right in turn with every beat and flashes on the first beat of the bar, a tick sounds on
// ordinary beats and a bell on the first, and a row of labels shows the beat that is sounding.
// The controls below choose the tempo, the beats in a bar and whether the tick is seen and heard.
class Metronome : public QFrame
{
    Q_OBJECT
public:
    explicit Metronome(QWidget* parent);
    ~Metronome() override;

    // Plays one sound file of the resources folder on a player of its own.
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

signals:
    // A sound player is about to start on the file of a beat; it deletes itself when done.
    void soundStarted(QMMultiMedia::NativeAudioPlayer* player);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPixmap* cachedPixmap(QPixmap& cache, const QString& resource);
    // A player with the sound file loaded, started later by playSound().
    QMMultiMedia::NativeAudioPlayer* preparePlayer(const QString& fileName);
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
    QTimer m_timer;
    int m_tickCount = 0;
    bool m_visibleTick = true;
    bool m_audibleTick = true;
    int m_beatIndex = 0;
    QString m_resourcesPath;
    // Per sound file, the player that plays its next sound; gone when its file failed to load.
    QHash<QString, QPointer<QMMultiMedia::NativeAudioPlayer>> m_preparedPlayers;
};

}  // namespace QMMusic
