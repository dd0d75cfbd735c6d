/*
 * Assembles the join window from a JoinWidget and a Close button wired to accept(). Both start
 * without a parent; socialDialogLayout() arranges them, and installing that layout makes the
 * dialog their owner.
 */
#include <QMWidgets/share/JoinDialog.h>

#include <QMWidgets/share/JoinWidget.h>
#include <QMWidgets/share/SocialButtons.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QBoxLayout>
#include <QPushButton>

namespace QMWidgets {

JoinDialog::JoinDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Join us"));
    setObjectName(QStringLiteral("Dialog"));

    auto* closeButton = new QPushButton(tr("&Close"));
    styleAsPushButton(closeButton);
    connect(closeButton, SIGNAL(clicked()), this, SLOT(accept()));

    // The join widget brings its own heading.
    setLayout(socialDialogLayout(nullptr, new JoinWidget(nullptr), closeButton));
}

}  // namespace QMWidgets
