#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

namespace TestSupport {

// Records every message Qt logs while it lives (debug lines, warnings, ...): what a window would
// print on the console of a terminal it was started from. Each message still goes on to the
// handler installed before the first recorder, so it shows in the test log too. Recorders may
// nest; each keeps what was logged in its own lifetime.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList messages() const;
    void clear();

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message);

    MessageRecorder* m_outer = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_messages;
};

}  // namespace TestSupport
