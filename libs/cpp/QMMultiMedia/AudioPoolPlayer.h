#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace QMMultiMedia {

// The process-wide player of short samples: any number sound at once, each from its start to its
// end, and nothing is left to release. play() returns at once and reports nothing. The samples go
// through the process-wide AudioEngine, so those asked for together start together.
class AudioPoolPlayer : public QObject
{
    Q_OBJECT
public:
    static AudioPoolPlayer* instance();

    // From 0 to 100 (more counts as 100); applies to samples asked for afterwards, for the
    // whole process. A pool that nobody gave a volume plays at 1.
    void setVolume(int volume);
    int volume() const { return m_volume; }
    // A sample file in the file system, absolute or relative to the working folder.
    void play(const QString& path);

    // Called with the absolute path of every sample handed to play(); an empty function removes it.
    using PlayObserver = std::function<void(const QString& absolutePath)>;
    void setPlayObserver(PlayObserver observer) { m_playObserver = std::move(observer); }

private:
    AudioPoolPlayer() = default;

    int m_volume = 1;
    PlayObserver m_playObserver;
};

}  // namespace QMMultiMedia
