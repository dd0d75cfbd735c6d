/*
 * Supplies the buttons and layouts that the share and join windows have in common. The functions
 * hand back objects without a parent, so the caller has to place them in a widget or layout that
 * takes ownership.
 */
#include <QMWidgets/share/SocialButtons.h>

#include <QMWidgets/application/App.h>

#include <QBoxLayout>
#include <QPushButton>

namespace QMWidgets {

QPushButton* createSocialButton(const QString& objectName, bool hasLink)
{
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setFixedSize(190, 35);
    button->setCheckable(true);
    // An explicit hide() also holds when the parent is shown later.
    if (!hasLink)
        button->hide();
    return button;
}

QBoxLayout* socialButtonColumn(QPushButton* facebook, QPushButton* twitter, QPushButton* vkontakte,
                               QPushButton* email)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->setContentsMargins(10, 10, 10, 10);
    // A hidden button is added too; the layout gives it no space, so the visible ones close up.
    for (QPushButton* button : {facebook, twitter, vkontakte, email})
        column->addWidget(button);
    return column;
}

QBoxLayout* socialDialogLayout(QWidget* heading, QWidget* buttons, QPushButton* closeButton)
{
    auto* widgetRow = new QHBoxLayout;
    widgetRow->setSpacing(7);
    widgetRow->setContentsMargins(15, 15, 15, 15);
    // Equal stretches on both sides keep the widget centred at any width.
    widgetRow->addStretch(1);
    widgetRow->addWidget(buttons);
    widgetRow->addStretch(1);

    // Both branches are cast because the conditional operator needs one common type.
    QBoxLayout* closeRow = App::isSmallScreen() ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                                : static_cast<QBoxLayout*>(new QHBoxLayout);
    closeRow->setContentsMargins(10, 10, 10, 10);
    closeRow->setSpacing(7);
    closeRow->addStretch(1);
    closeRow->addWidget(closeButton);
    closeRow->addStretch(1);

    auto* layout = new QVBoxLayout;
    layout->setSpacing(7);
    layout->setContentsMargins(10, 10, 10, 10);
    // The join dialog passes null here, as its widget has a heading of its own.
    if (heading)
        layout->addWidget(heading);
    layout->addLayout(widgetRow);
    layout->addLayout(closeRow);
    return layout;
}

}  // namespace QMWidgets
