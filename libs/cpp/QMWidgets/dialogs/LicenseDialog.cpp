/*
 * The agreement text sits in a read-only view above two buttons, and the answer goes through the
 * App settings. Agreeing stores a flag before the dialog ends, and the static query reads the same
 * flag later, without needing a dialog. Disagreeing ends the dialog and stores nothing.
 */
#include <QMWidgets/dialogs/LicenseDialog.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QBoxLayout>
#include <QPushButton>
#include <QTextEdit>

namespace QMWidgets {

namespace {
// The flag is filed under the application's name, for instance "Viewer/License" for an application
// called "Viewer". The name must be set before this is used, and changing it makes an earlier
// agreement unknown.
QString acceptanceKey()
{
    return QCoreApplication::applicationName() + QStringLiteral("/License");
}
}  // namespace

LicenseDialog::LicenseDialog(QWidget* parent)
    : TopWidget(true, parent)
{
    hideMaximizeButton();
    hideMinimizeButton();
    hideCloseButton();
    setTitle(QCoreApplication::applicationName() + QLatin1Char(' ') + tr("License Agreement"));

    auto* agreeButton = new QPushButton(tr("&Agree"));
    auto* disagreeButton = new QPushButton(tr("&Disagree"));
    styleAsPushButton(agreeButton);
    styleAsPushButton(disagreeButton);

    m_agreementView = new QTextEdit;
    m_agreementView->setStyleSheet(QStringLiteral("background:white; color:black"));
    m_agreementView->setReadOnly(true);

    connect(agreeButton, SIGNAL(clicked()), this, SLOT(slotAccept()));
    connect(disagreeButton, SIGNAL(clicked()), this, SLOT(reject()));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(2, 2, 2, 2);
    buttonRow->setSpacing(2);
    buttonRow->addStretch(1);
    buttonRow->addWidget(agreeButton);
    buttonRow->addWidget(disagreeButton);

    auto* box = new QVBoxLayout;
    box->setContentsMargins(6, 6, 6, 6);
    box->setSpacing(6);
    box->addWidget(m_agreementView);
    box->addLayout(buttonRow);
    contentLayout()->addLayout(box);
}

LicenseDialog::~LicenseDialog() = default;

void LicenseDialog::setAgreementHtml(const QString& html)
{
    m_agreementView->setHtml(html);
}

bool LicenseDialog::isAccepted()
{
    // Without an App there is nowhere to look, which counts as not accepted.
    App* app = App::instance();
    return app && app->setting(acceptanceKey(), false).toBool();
}

void LicenseDialog::slotAccept()
{
    // Without an App the dialog still ends as accepted, but nothing is remembered.
    if (App* app = App::instance())
        app->setSetting(acceptanceKey(), true);
    accept();
}

void LicenseDialog::slotDisagree()
{
}

}  // namespace QMWidgets
