#include <QMMultiMedia/NativeAudioRecorder.h>

#include <QMMultiMedia/NativeAudioRecorderInternal.h>

namespace QMMultiMedia {

NativeAudioRecorder::NativeAudioRecorder(QObject* parent)
    : QObject(parent), m_internal(new NativeAudioRecorderInternal(this))
{
    connect(m_internal, SIGNAL(finished()), this, SIGNAL(finished()));
}

void NativeAudioRecorder::slotStart() {}

void NativeAudioRecorder::slotStart(const QString& location)
{
    m_outputLocation = location;
}

void NativeAudioRecorder::slotStop() {}

void NativeAudioRecorder::slotSuspend() {}

void NativeAudioRecorder::slotResume() {}

}  // namespace QMMultiMedia
