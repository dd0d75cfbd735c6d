#include "AppUpdateDialog.h"

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using QMWidgets::App;

AppUpdateDialog::AppUpdateDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UpdateDialog"));
    setWindowTitle(QCoreApplication::applicationName() + tr(" Updates Notification"));

    pictureLabel = new QLabel;
    pictureLabel->setAlignment(Qt::AlignHCenter);
    textLabel = new QLabel;
    checkBox = new QCheckBox(tr("Check for updates on start"));
    connect(checkBox, SIGNAL(toggled(bool)), this, SLOT(slotSetChecked(bool)));

    auto* yesButton = new QPushButton(tr("Yes"));
    auto* noButton = new QPushButton(tr("No"));
    QMWidgets::styleAsPushButton(yesButton);
    QMWidgets::styleAsPushButton(noButton);
    connect(yesButton, SIGNAL(clicked()), this, SLOT(slotUpdate()));
    connect(noButton, SIGNAL(clicked()), this, SLOT(slotCancel()));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(3);
    buttonRow->addWidget(yesButton);
    buttonRow->addWidget(noButton);

    auto* checkRow = new QHBoxLayout;
    checkRow->setContentsMargins(2, 2, 2, 2);
    checkRow->setSpacing(1);
    checkRow->addWidget(checkBox);
    checkRow->addStretch(1);

    auto* main = new QVBoxLayout;
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(6);
    main->addWidget(pictureLabel);
    main->addWidget(textLabel);
    main->addLayout(buttonRow);
    main->addLayout(checkRow);
    setLayout(main);

    // After the connection on purpose: checking the box writes the setting once more.
    if (checkUpdatesOnStart())
        checkBox->setChecked(true);
}

AppUpdateDialog::~AppUpdateDialog() = default;

void AppUpdateDialog::setText(const QString& text)
{
    textLabel->setText(text);
}

void AppUpdateDialog::setPicture(const QPixmap& picture)
{
    pictureLabel->setPixmap(picture);
}

bool AppUpdateDialog::checkUpdatesOnStart()
{
    return App::instance()->setting(QStringLiteral("checkupdates"), true).toBool();
}

void AppUpdateDialog::setCheckUpdatesOnStart(bool on)
{
    App::instance()->setSetting(QStringLiteral("checkupdates"), on);
}

void AppUpdateDialog::slotSetChecked(bool on)
{
    setCheckUpdatesOnStart(on);
}

void AppUpdateDialog::slotCancel()
{
    reject();
}

void AppUpdateDialog::slotUpdate()
{
    App::instance()->slotSupportPage();
    reject();
}
