#pragma once

#include <QObject>
#include <QSharedMemory>
#include <QString>

#include <optional>

class QLocalServer;

namespace MTools {

// Finds out whether another instance of the program already runs and lets a later instance
// hand a text to the first one. The first instance holds a one-byte shared-memory segment and
// a local server, both named by the key; a later one finds the segment and sends its text over
// a local socket, which the first instance announces with messageAvailable. Instances take
// turns at setting up and letting go of the key through the ProcessLock of the key.
class SingleAppCheck : public QObject
{
    Q_OBJECT
public:
    explicit SingleAppCheck(const QString& key);
    ~SingleAppCheck() override;

    // True when another instance held the key when this object was made.
    bool isRunning();
    // Hands the text to the first instance; false in the first instance itself and when the
    // first instance does not take the text within a second.
    bool sendMessage(const QString& message);

public slots:
    void slotReceiveMessage();

signals:
    void messageAvailable(QString message);

private:
    void becomeFirstInstance();

    bool m_running;
    QString m_key;
    // Opened by its name, so that Qt's lock semaphore of the key, which can be left taken for
    // good, is never waited on; made while holding the key's turn, ended holding it if it can.
    std::optional<QSharedMemory> m_sharedMemory;
    QLocalServer* m_server;
};

}  // namespace MTools
