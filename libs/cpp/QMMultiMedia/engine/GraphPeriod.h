#pragma once

#include <QString>
#include <QStringList>

namespace QMMultiMedia {

// The period a PipeWire server's graph runs at for the programs playing now, worked out from the
// "node.latency" their streams ask for ("frames/rate", which its PulseAudio service shows among each
// stream's properties). The graph runs at the shortest latency asked for, as a power of two of
// frames, no longer than its largest period. A new stream that asks for less shortens the period for
// everybody, and the programs already playing drop out for a moment when it changes; one that asks
// for at least the period leaves it alone.
namespace GraphPeriod {

// PipeWire's largest period unless configured otherwise: 2048 frames at 48 kHz.
constexpr int largestFrames = 2048;
constexpr int largestRate = 48000;

// The graph's period in seconds, from the latencies the other streams ask for, at the graph's rate;
// 0 when none asks for one (a server that is not PipeWire, or nobody else playing).
double seconds(const QStringList& latencies, int graphRate);

}  // namespace GraphPeriod

}  // namespace QMMultiMedia
