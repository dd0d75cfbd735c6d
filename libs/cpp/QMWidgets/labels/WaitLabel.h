#pragma once

#include <QLabel>

namespace QMWidgets {

// A translucent, frameless window on top of the others that asks the user to wait: a text and a
// busy animation that runs for as long as the window exists. Its owner shows, hides and destroys it.
class WaitLabel : public QLabel
{
    Q_OBJECT
public:
    WaitLabel(const QString& text, QWidget* parent);
    ~WaitLabel() override;
};

}  // namespace QMWidgets
