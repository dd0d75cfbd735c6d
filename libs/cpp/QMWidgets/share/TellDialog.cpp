/*
 * Assembles the share window: a thank-you text naming the application, the share buttons and a
 * Close button wired to accept(). The parts are created without a parent and become the dialog's
 * children when the layout from socialDialogLayout() is installed.
 */
#include <QMWidgets/share/TellDialog.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/share/SocialButtons.h>
#include <QMWidgets/share/TellWidget.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace QMWidgets {

TellDialog::TellDialog(QWidget* parent)
    : QDialog(parent)
{
    const QString name = QCoreApplication::applicationName();
    setWindowTitle(QStringLiteral("Share ") + name);
    setObjectName(QStringLiteral("Dialog"));

    // Read once, so the opening and closing heading tags in the text below agree: H4 on a small
    // screen, H1 otherwise.
    const bool small = App::isSmallScreen();
    auto* text = new QLabel(QStringLiteral("<CENTER>") + (small ? QStringLiteral("<H4>") : QStringLiteral("<H1>"))
                            + tr("If you like<br>\"") + name + QStringLiteral("\",")
                            + tr("<br>please share it with your friends.<br>Thanks!")
                            + (small ? QStringLiteral("</H4>") : QStringLiteral("</H1>"))
                            + QStringLiteral("</CENTER>"));

    auto* closeButton = new QPushButton(tr("&Close"));
    styleAsPushButton(closeButton);
    connect(closeButton, SIGNAL(clicked()), this, SLOT(accept()));

    setLayout(socialDialogLayout(text, new TellWidget(nullptr), closeButton));
}

}  // namespace QMWidgets
