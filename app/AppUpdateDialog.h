#pragma once

#include <QMWidgets/update/UpdaterDialog.h>

// The answer of the program's own update check: the framework's update dialog with the switch's
// words on the box, the picture centred, and "Yes" leading to the support page.
class AppUpdateDialog : public QMWidgets::UpdaterDialog
{
    Q_OBJECT
public:
    explicit AppUpdateDialog(QWidget* parent);
    ~AppUpdateDialog() override;

    void setPicture(const QPixmap& picture) { setPixmap(picture); }

protected:
    void openUpdates() override;
};
