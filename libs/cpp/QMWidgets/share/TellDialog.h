#pragma once

#include <QDialog>

namespace QMWidgets {

// Asks the user to recommend the program, with the share buttons and a Close button.
class TellDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TellDialog(QWidget* parent);
};

}  // namespace QMWidgets
