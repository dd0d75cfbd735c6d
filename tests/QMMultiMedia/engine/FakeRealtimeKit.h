#pragma once

#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVector>

// RealtimeKit's service as a test plays it on a message bus of its own: it notes each thread it is
// asked to raise and answers only when the test tells it to, granting or refusing, so a test sees
// both what was asked and that the asking thread never waited for the answer.
class FakeRealtimeKit : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.RealtimeKit1")
    Q_PROPERTY(qlonglong RTTimeUSecMax READ longestRunUs)
    Q_PROPERTY(int MaxRealtimePriority READ highestPriority)
    Q_PROPERTY(int MinNiceLevel READ lowestNiceLevel)

public:
    struct Request
    {
        QString method;
        qulonglong thread;
        int priority;
    };

    FakeRealtimeKit(qlonglong longestRunUs, int highestPriority, int lowestNiceLevel);
    ~FakeRealtimeKit() override;

    // Takes the service's name on the bus at the address; false when that fails.
    bool serve(const QString& busAddress);
    const QVector<Request>& requests() const { return m_requests; }
    // Answers the requests not answered yet.
    void answer(bool grant);

    qlonglong longestRunUs() const { return m_longestRunUs; }
    int highestPriority() const { return m_highestPriority; }
    int lowestNiceLevel() const { return m_lowestNiceLevel; }

public slots:
    void MakeThreadRealtime(qulonglong thread, uint priority);
    void MakeThreadHighPriority(qulonglong thread, int priority);

private:
    void note(const QString& method, qulonglong thread, int priority);

    const qlonglong m_longestRunUs;
    const int m_highestPriority;
    const int m_lowestNiceLevel;
    QString m_connectionName;
    QVector<Request> m_requests;
    QVector<QDBusMessage> m_unanswered;
};
