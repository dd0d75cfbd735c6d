#pragma once

#include <QMWidgets/application/App.h>

#include <QDate>

// The program's application object: the framework's object plus the update check.
class Application : public QMWidgets::App
{
    Q_OBJECT
public:
    Application(int& argc, char** argv, const QString& organization, const QString& application);

    // One update request to a web root (no trailing "/"); empty on any failure or after the time limit.
    static QString requestUpdateInfo(const QString& host);
    // The primary host, then the fallback host when the first answer is empty.
    static QString requestUpdateInfoAnyHost();
    // 1 a newer release exists, -1 none (or its date is unreadable), 0 no valid answer.
    static int queryUpdateState();
    static int updateStateOfAnswer(const QString& answer, const QDate& buildDate);
    static void showUpdateResult(bool newer);

    // The hosts asked and the time limit of each request; empty hosts restore the built-in ones.
    static void setUpdateHosts(const QString& primary, const QString& fallback);
    static QString primaryUpdateHost();
    static QString fallbackUpdateHost();
    static void setUpdateRequestTimeout(int msecs);

public slots:
    void slotCheckUpdate() override;
    void nop_cuos();

private:
    QDate lastUpdateCheck() const;
    void storeLastUpdateCheck(const QDate& day);
};
