#pragma once

#include <QDialog>

class QCheckBox;

namespace QMWidgets {

// Offers the video introduction on the maker's site; its check box switches the offer off for
// good (setting "ShowTutoralDialog"). Whether to open the dialog at all is the caller's choice.
class LinkDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LinkDialog(QWidget* parent);
    ~LinkDialog() override;

public slots:
    void slotGoToLink();
    void slotReject();
    void slotRememberToggled(bool checked);

private:
    QCheckBox* m_rememberCheckBox = nullptr;
};

}  // namespace QMWidgets
