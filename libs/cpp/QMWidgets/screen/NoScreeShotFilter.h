#pragma once

#include <QObject>

namespace QMWidgets {

// Hides the content of its parent on any key press inside the widget it filters, and keeps
// the key from going further.
class NoScreeShotFilter : public QObject
{
    Q_OBJECT
public:
    explicit NoScreeShotFilter(QObject* parent);
    ~NoScreeShotFilter() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Shows or hides every widget inside the object, except windows of their own (menus, the
    // lists of combo boxes) and what lies in them: those open only when their owner asks.
    static void setContentVisible(QObject* owner, bool visible);

private:
    static void showOrHide(QObject* owner, bool visible);
};

}  // namespace QMWidgets
