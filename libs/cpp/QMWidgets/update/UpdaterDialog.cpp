/*
 * Asks whether to open the updates page and lets the user switch the check at start on or off. The
 * switch writes its setting through App at the moment it is toggled, whichever button is pressed
 * later. Both buttons end in reject(), so the result of exec() does not tell "Yes" from "No"; the
 * difference is that "Yes" calls openUpdates first.
 */
#include <QMWidgets/update/UpdaterDialog.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/LinkOpener.h>
#include <QMWidgets/application/MakerLinks.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace QMWidgets {

namespace {
// Shared by the reading and the writing function, so both use the same setting.
const QString kCheckUpdatesKey = QStringLiteral("checkupdates");
}  // namespace

// Fixes the wording beside the box; a derived class can choose through the other constructor.
UpdaterDialog::UpdaterDialog(QWidget* parent)
    : UpdaterDialog(parent, SwitchText::Beside)
{
}

UpdaterDialog::UpdaterDialog(QWidget* parent, SwitchText switchText)
    : QDialog(parent)
{
    // The translated part begins with the blank that separates it from the program's name, so a
    // translation must keep it.
    setWindowTitle(QCoreApplication::applicationName() + tr(" Updates Notification"));

    m_pictureLabel = new QLabel;
    m_textLabel = new QLabel;
    const QString switchWords = tr("Check for updates on start");
    // The box gets an empty text when the words go into a separate label further down, so they
    // appear just once.
    m_checkBox = new QCheckBox(switchText == SwitchText::OnBox ? switchWords : QString());
    connect(m_checkBox, SIGNAL(toggled(bool)), this, SLOT(slotSetChecked(bool)));

    auto* yesButton = new QPushButton(tr("Yes"));
    auto* noButton = new QPushButton(tr("No"));
    styleAsPushButton(yesButton);
    styleAsPushButton(noButton);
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
    checkRow->addWidget(m_checkBox);
    if (switchText == SwitchText::Beside)
        checkRow->addWidget(new QLabel(switchWords));
    checkRow->addStretch(1);

    // Given the dialog as its parent, the layout makes the labels, buttons and box its children,
    // which is why none of them is deleted by hand.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(m_pictureLabel);
    layout->addWidget(m_textLabel);
    layout->addLayout(buttonRow);
    layout->addLayout(checkRow);

    // After the connection on purpose: a switch that is on writes the setting once more.
    if (checkUpdatesOnStart())
        m_checkBox->setChecked(true);
}

UpdaterDialog::~UpdaterDialog() = default;

void UpdaterDialog::setText(const QString& text)
{
    m_textLabel->setText(text);
}

void UpdaterDialog::setPixmap(const QPixmap& pixmap)
{
    m_pictureLabel->setPixmap(pixmap);
}

bool UpdaterDialog::checkUpdatesOnStart()
{
    const App* app = App::instance();
    // Without an App the answer is true, matching the default used when nothing has been stored.
    return !app || app->setting(kCheckUpdatesKey, true).toBool();
}

void UpdaterDialog::setCheckUpdatesOnStart(bool on)
{
    // Without an App the choice is dropped, and the next reading gives true again.
    if (App* app = App::instance())
        app->setSetting(kCheckUpdatesKey, on);
}

void UpdaterDialog::openUpdates()
{
    // Not the address Updater reads by default, which is "/updates.htm" under the same root;
    // changing one leaves the other as it is.
    LinkOpener::open(QUrl(QString::fromLatin1(MakerLinks::SiteRoot) + QStringLiteral("/updates/")));
}

void UpdaterDialog::slotUpdate()
{
    // A virtual call, so a derived dialog can open something else while the closing stays here.
    openUpdates();
    reject();
}

void UpdaterDialog::slotCancel()
{
    reject();
}

void UpdaterDialog::slotSetChecked(bool checked)
{
    setCheckUpdatesOnStart(checked);
}

}  // namespace QMWidgets
