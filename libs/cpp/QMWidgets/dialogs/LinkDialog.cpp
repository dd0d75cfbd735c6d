/*
 * A yes/no question over a background picture leads to the tutorial page, with a check box below
 * that controls a persistent setting. The check box works independently of the answer: its state
 * is stored as soon as it is toggled, so it holds whether the user then says yes, says no or
 * closes the window. The constructor reads that setting merely to preset the box.
 */
#include <QMWidgets/dialogs/LinkDialog.h>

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
// The settings entry is found by this exact text. Under another text the default of true would
// apply, and users who had switched the offer off would see it as on again.
const QString kShowKey = QStringLiteral("ShowTutoralDialog");

bool isWanted()
{
    App* app = App::instance();
    return !app || app->setting(kShowKey, true).toBool();
}
}  // namespace

LinkDialog::LinkDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" Information"));

    m_rememberCheckBox = new QCheckBox;
    // The setting says "show" and the box says "do not show", hence the negation. It is set before
    // toggled() is connected, so presetting the box does not write the setting.
    m_rememberCheckBox->setChecked(!isWanted());

    auto* yesButton = new QPushButton(tr("&Yes"));
    auto* noButton = new QPushButton(tr("&No"));
    styleAsPushButton(yesButton);
    styleAsPushButton(noButton);
    connect(yesButton, SIGNAL(clicked()), this, SLOT(slotGoToLink()));
    connect(noButton, SIGNAL(clicked()), this, SLOT(slotReject()));
    connect(m_rememberCheckBox, SIGNAL(toggled(bool)), this, SLOT(slotRememberToggled(bool)));

    auto* pictureLabel = new QLabel;
    pictureLabel->setFixedSize(360, 177);
    // The heading is wider than the picture in larger fonts; wrap it rather than cut it off.
    pictureLabel->setWordWrap(true);
    pictureLabel->setStyleSheet(QStringLiteral("QLabel{background-image: url(:/pix/nemo2.jpg);}"));
    // The heading tags opened here are closed inside the second translated text, so a translation
    // has to keep its closing tags. The application name replaces %1 in the first text alone,
    // before the pieces are joined.
    pictureLabel->setText(QStringLiteral("<CENTER><H3>")
                          + tr("Do you want to know what you can achieve<BR>with %1?")
                                .arg(QCoreApplication::applicationName())
                          + tr("<BR>(Watch the Video Introduction)</H3></CENTER>"));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(5);
    buttonRow->addWidget(yesButton);
    buttonRow->addWidget(noButton);

    auto* checkRow = new QHBoxLayout;
    checkRow->setContentsMargins(0, 0, 0, 0);
    checkRow->setSpacing(1);
    checkRow->addWidget(m_rememberCheckBox);
    checkRow->addWidget(new QLabel(tr("Do not show this dialog again")));
    checkRow->addStretch();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);
    outer->addWidget(pictureLabel);
    outer->addLayout(buttonRow);
    outer->addLayout(checkRow);
}

LinkDialog::~LinkDialog() = default;

void LinkDialog::slotGoToLink()
{
    // English has no folder of its own on the site; other languages have "<code>/".
    const QString languagePart = App::instance() ? App::instance()->languageFolder() : QString();
    // The dialog is ended before the link is opened. With a language folder of "de/" the path
    // after the site root is "/de/tutorial/tutorial.htm"; with an empty one it is
    // "/tutorial/tutorial.htm".
    accept();
    LinkOpener::open(QUrl(QString::fromLatin1(MakerLinks::SiteRoot) + QLatin1Char('/') + languagePart
                          + QStringLiteral("tutorial/tutorial.htm")));
}

void LinkDialog::slotReject()
{
    reject();
}

// Ticking the box stores false and clearing it stores true. Without an App the change is dropped.
void LinkDialog::slotRememberToggled(bool checked)
{
    if (App* app = App::instance())
        app->setSetting(kShowKey, !checked);
}

}  // namespace QMWidgets
