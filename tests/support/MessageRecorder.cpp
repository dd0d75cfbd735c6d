#include "MessageRecorder.h"

#include <QMutexLocker>

namespace TestSupport {

namespace {
// The innermost recorder alive; messages may come from any thread.
QMutex currentMutex;
MessageRecorder* current = nullptr;
}  // namespace

MessageRecorder::MessageRecorder()
{
    QMutexLocker lock(&currentMutex);
    m_outer = current;
    current = this;
    m_previous = qInstallMessageHandler(&MessageRecorder::record);
}

MessageRecorder::~MessageRecorder()
{
    QMutexLocker lock(&currentMutex);
    qInstallMessageHandler(m_previous);
    current = m_outer;
}

QStringList MessageRecorder::messages() const
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

void MessageRecorder::clear()
{
    QMutexLocker lock(&m_mutex);
    m_messages.clear();
}

void MessageRecorder::record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Every recorder alive keeps the message; the handler from before the first one shows it.
    QtMessageHandler shown = nullptr;
    {
        QMutexLocker lock(&currentMutex);
        for (MessageRecorder* recorder = current; recorder; recorder = recorder->m_outer) {
            QMutexLocker own(&recorder->m_mutex);
            recorder->m_messages << message;
            shown = recorder->m_previous;
        }
    }
    if (shown)
        shown(type, context, message);
}

}  // namespace TestSupport
