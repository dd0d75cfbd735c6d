#pragma once

namespace QMMultiMedia {

// Runs the threads that feed the sound server ahead of ordinary work, as desktop sound programs do:
// a thread held up behind busy programs writes its frames after the server played the ones they
// were to replace, and a sound loses its start.
//
// Real-time scheduling is taken directly where the process may (root, CAP_SYS_NICE or a real-time
// limit); else it is asked of RealtimeKit on the system bus, and where that refuses, a raised
// priority instead. The bus is only ever spoken to from a short-lived thread of its own, so the
// thread asking never waits on it; where nothing grants anything, the thread runs on as it was.
class RealtimeScheduling
{
public:
    // Modest: below the priorities sound servers give their own threads (PulseAudio asks for 5,
    // PipeWire for 88), so the server still runs first, and above every thread not real-time.
    static constexpr int priority = 3;
    // The raised priority asked for where real-time scheduling is refused, as PulseAudio's own.
    static constexpr int niceLevel = -11;
    // How long the bus may take to answer each question before the thread is left as it is.
    static constexpr int busTimeoutMs = 2000;

    // For the calling thread. Returns at once; what the bus grants comes later.
    static void promoteCurrentThread();

private:
    static bool takeDirectly(long thread);
    static void askRealtimeKit(long thread);
};

}  // namespace QMMultiMedia
