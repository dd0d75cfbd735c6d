#include "AppUpdateDialog.h"

#include <QMWidgets/application/App.h>

#include <QLabel>

AppUpdateDialog::AppUpdateDialog(QWidget* parent)
    : QMWidgets::UpdaterDialog(parent, SwitchText::OnBox)
{
    setObjectName(QStringLiteral("UpdateDialog"));
    pictureLabel()->setAlignment(Qt::AlignHCenter);
}

AppUpdateDialog::~AppUpdateDialog() = default;

void AppUpdateDialog::openUpdates()
{
    QMWidgets::App::instance()->slotSupportPage();
}
