#pragma once

#include <QObject>

namespace QMWidgets {

// An event filter that moves a widget, each time it is shown, to the middle of its parent, or of
// the desktop when it has no parent widget. It never swallows an event.
class CenterFilter : public QObject
{
    Q_OBJECT
public:
    explicit CenterFilter(QObject* parent);
    ~CenterFilter() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace QMWidgets
