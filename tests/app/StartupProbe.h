#pragma once

#include <QObject>

class QWidget;

// Reports, once the watched window has painted for the first time, how long the process has
// been running and how much memory it holds, then ends the event loop.
class StartupProbe : public QObject
{
    Q_OBJECT
public:
    explicit StartupProbe(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static double secondsSinceProcessStart();
    static long residentKilobytes();

    bool m_reported = false;
};
