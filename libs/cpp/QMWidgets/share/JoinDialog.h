#pragma once

#include <QDialog>

namespace QMWidgets {

// Invites the user to follow the maker's news, with the join buttons and a Close button.
class JoinDialog : public QDialog
{
    Q_OBJECT
public:
    explicit JoinDialog(QWidget* parent);
};

}  // namespace QMWidgets
