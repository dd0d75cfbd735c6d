/*
 * The dialog ties a slide show to its own visibility: showing it starts the slides, hiding it
 * stops them. Both buttons close it, but one first stores a flag that showOnStart() reads through
 * the App settings. That flag does not prevent the dialog from being shown; a caller has to ask
 * beforehand.
 */
#include <QMWidgets/help/HelpDialog.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/help/HelpViewArea.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QBoxLayout>
#include <QPushButton>

namespace QMWidgets {

namespace {
const char* const kNeverShowKey = "NeverShowItAgain";

// A missing App or an absent entry counts as "not refused", so the introduction is wanted by
// default.
bool neverShow()
{
    const App* app = App::instance();
    return app && app->setting(QString::fromLatin1(kNeverShowKey), false).toBool();
}
}  // namespace

HelpDialog::HelpDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::applicationName() + tr(" Introduction"));
    setObjectName(QStringLiteral("Dialog"));

    auto* closeButton = new QPushButton(tr("&Close"));
    m_neverButton = new QPushButton(tr("&Never show on start"));
    styleAsPushButton(closeButton);
    styleAsPushButton(m_neverButton);
    connect(closeButton, SIGNAL(clicked()), this, SLOT(slotReject()));
    connect(m_neverButton, SIGNAL(clicked()), this, SLOT(slotNeverShowItAgain()));

    // Created without a parent; setLayout() below makes it a child of the dialog, which then owns
    // it.
    m_viewArea = new HelpViewArea(nullptr);

    QBoxLayout* buttonRow = App::isSmallScreen() ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                                 : static_cast<QBoxLayout*>(new QHBoxLayout);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(5);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_neverButton);
    buttonRow->addWidget(closeButton);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(m_viewArea);
    layout->addLayout(buttonRow);
    setLayout(layout);

    // Done after setLayout(), when the button belongs to this window. Space then closes the box
    // without storing the refusal.
    closeButton->setFocus(Qt::OtherFocusReason);
}

void HelpDialog::addSlide(const QString& path)
{
    m_viewArea->addSlide(path);
}

bool HelpDialog::showOnStart()
{
    return !neverShow();
}

void HelpDialog::slotReject()
{
    reject();
}

void HelpDialog::slotNeverShowItAgain()
{
    if (App* app = App::instance())
        app->setSetting(QString::fromLatin1(kNeverShowKey), true);
    accept();
}

void HelpDialog::showEvent(QShowEvent* event)
{
    // Checked at each showing, since the flag can change between two of them; once it is set, the
    // button has nothing left to do.
    m_neverButton->setVisible(!neverShow());
    m_viewArea->slotStartSlideShow();
    QDialog::showEvent(event);
}

// Otherwise the timer would go on changing slides nobody sees. The checked slide is kept, so the
// next showing resumes there.
void HelpDialog::hideEvent(QHideEvent* event)
{
    m_viewArea->slotStopSlideShow();
    QDialog::hideEvent(event);
}

}  // namespace QMWidgets
