/*
 * Shows information about the application in a window with two views: the logo with name, version
 * and build date, or a browser with the notices. Both views sit in one layout, and setNormalView
 * switches between them by hiding and showing their widgets. Which view is on is not stored; it is
 * read from whether the logo is hidden.
 */
#include <QMWidgets/dialogs/AboutDialog.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/MakerLinks.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

namespace QMWidgets {

namespace {
QHBoxLayout* centred(QWidget* widget)
{
    // Equal stretches on both sides keep the widget in the middle at any width.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(widget);
    row->addStretch(1);
    return row;
}
}  // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    // CustomizeWindowHint turns the default title bar hints off, so only the title and the system
    // menu named here are asked for.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint);
    setWindowTitle(QCoreApplication::applicationName() + tr(" Info"));

    // The picture comes from the application style sheet through the object name.
    m_logoLabel = new QLabel;
    m_logoLabel->setObjectName(QStringLiteral("LogoLabel"));
    // The label has no text or pixmap to take a size from, so it needs a fixed one.
    m_logoLabel->setFixedSize(290, 290);
    m_logoLabel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    m_logoLabel->setLineWidth(5);
    m_logoLabel->setAutoFillBackground(true);

    m_legalNoticesButton = new QPushButton(tr("&Legal Notices"));
    auto* okButton = new QPushButton(tr("&Ok"));
    styleAsPushButton(m_legalNoticesButton);
    styleAsPushButton(okButton);
    connect(m_legalNoticesButton, SIGNAL(clicked()), this, SLOT(slotLegalNoticesClicked()));
    connect(okButton, SIGNAL(clicked()), this, SLOT(slotOkClicked()));

    m_infoLabel = new QLabel;
    m_noticesBrowser = new QTextBrowser;
    // Hidden explicitly, so it stays hidden when the dialog is shown, until the notices are asked
    // for.
    m_noticesBrowser->hide();
    m_noticesBrowser->setReadOnly(true);
    m_noticesBrowser->setOpenExternalLinks(true);

    m_infoLabel->setStyleSheet(QStringLiteral("background: black;"));
    m_infoLabel->setOpenExternalLinks(true);
    // Read once, here: the application's name, version and promotion setting must be in place
    // before the dialog is made.
    m_infoLabel->setText(informationText());
    m_infoLabel->setFixedHeight(85);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(5);
    layout->addLayout(centred(m_logoLabel));
    layout->addWidget(m_infoLabel);
    layout->addWidget(m_noticesBrowser);
    layout->addLayout(centred(m_legalNoticesButton));
    layout->addLayout(centred(okButton));
    setLayout(layout);

    okButton->setFocus(Qt::OtherFocusReason);
}

QString AboutDialog::informationText() const
{
    const App* app = App::instance();
    // Without an App the date is invalid and formats to an empty text, so the build date and the
    // year are simply left blank.
    const QDate built = app ? app->buildDate() : QDate();
    const QString site = QString::fromLatin1(MakerLinks::SiteRoot);
    const bool promotionHidden = app && app->isPromotionHidden();
    // With promotion hidden the address is still shown, but as plain text instead of a link.
    const QString address = promotionHidden
                                ? site
                                : QStringLiteral("<A HREF=\"") + site + QStringLiteral("\" STYLE=\"color:#8CC4FF\">") + site
                                      + QStringLiteral("</A>");  // light: the toolkit's dark blue is lost on black
    return QStringLiteral("<BODY BGCOLOR=#000000><FONT COLOR=#00A0E0 SIZE=2><CENTER>")
           + QCoreApplication::applicationName() + QStringLiteral(" v") + QCoreApplication::applicationVersion()
           + QStringLiteral(" Build: ") + built.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("<BR>")
           + tr("Copyright &copy; ") + built.toString(QStringLiteral("yyyy")) + QStringLiteral(", ZARVELL <BR>")
           + address + QStringLiteral("<BR>") + QStringLiteral("<IMG SRC=\":/pix/zarvelllogo.png\"></CENTER>");
}

void AboutDialog::setNormalView(bool normal)
{
    // Taken before anything is hidden or shown, because the layout may resize the window
    // afterwards.
    const QSize keptSize = size();
    m_infoLabel->setVisible(normal);
    m_logoLabel->setVisible(normal);
    m_noticesBrowser->setVisible(!normal);
    if (normal) {
        m_legalNoticesButton->setText(tr("&Legal Notices"));
    } else {
        m_legalNoticesButton->setText(tr("&Hide"));
        // Fetched each time the notices are opened; without an App the page is empty.
        const QString uses = App::instance() ? App::instance()->aboutUsesText() : QString();
        m_noticesBrowser->setHtml(QStringLiteral("<BODY><CENTER>") + uses + QStringLiteral("</CENTER></BODY>"));
    }
    // Holds the window at its former size although the two views ask for different room. After the
    // first switch the user cannot resize it either.
    setFixedSize(keptSize);
}

void AboutDialog::slotLegalNoticesClicked()
{
    // isHidden looks at the logo's own flag, not at whether the dialog is on screen. On the first
    // click it is false, so the notices open; on the next it is true, and the normal view returns.
    setNormalView(m_logoLabel->isHidden());
}

void AboutDialog::slotOkClicked()
{
    close();
    // Done after closing, so the switch is not seen and the same dialog starts with the normal
    // view when shown again.
    setNormalView(true);
}

}  // namespace QMWidgets
