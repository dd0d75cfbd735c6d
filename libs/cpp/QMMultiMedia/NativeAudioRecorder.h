#pragma once

#include <QMMultiMedia/EncoderSettings.h>

#include <QObject>
#include <QString>
#include <QStringList>

namespace QMMultiMedia {

class NativeAudioRecorderInternal;

// The interface of an audio recorder with its encoder settings. It records nothing:
// starting with a location only keeps that location.
class NativeAudioRecorder : public QObject
{
    Q_OBJECT
public:
    explicit NativeAudioRecorder(QObject* parent = nullptr);

    QString outputLocation() const { return m_outputLocation; }
    void setOutputLocation(const QString& location) { m_outputLocation = location; }
    EncoderSettings encoderSettings() const { return m_settings; }
    void setEncoderSettings(const EncoderSettings& settings) { m_settings = settings; }

    // Nothing is ever recorded.
    qint64 duration() const { return 0; }
    QStringList supportedAudioCodecs() const { return {}; }
    QString errorString() const { return {}; }

signals:
    void finished();

public slots:
    void slotStart();
    void slotStart(const QString& location);
    void slotStop();
    void slotSuspend();
    void slotResume();

private:
    NativeAudioRecorderInternal* m_internal = nullptr;
    QString m_outputLocation;
    EncoderSettings m_settings;
};

}  // namespace QMMultiMedia
