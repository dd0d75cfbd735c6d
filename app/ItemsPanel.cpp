#include "ItemsPanel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ItemsPanel::ItemsPanel(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ItemsPanelDlg"));

    auto* cancelButton = new QPushButton(tr("Cancel"));
    auto* piano = new QPushButton;
    auto* bass = new QPushButton;
    auto* balalaika = new QPushButton;
    auto* banjo = new QPushButton;
    auto* guitar = new QPushButton;
    auto* mandolin = new QPushButton;
    auto* ukulele = new QPushButton;

    cancelButton->setFlat(true);
    cancelButton->setObjectName(QStringLiteral("PushButton"));
    connect(cancelButton, SIGNAL(clicked()), this, SLOT(reject()));

    setupItemButton(piano, QStringLiteral("PianoItem"));
    setupItemButton(bass, QStringLiteral("BassItem"));
    setupItemButton(balalaika, QStringLiteral("BalalaikaItem"));
    setupItemButton(banjo, QStringLiteral("BanjoItem"));
    setupItemButton(guitar, QStringLiteral("GuitarItem"));
    setupItemButton(mandolin, QStringLiteral("MandolinItem"));
    setupItemButton(ukulele, QStringLiteral("UkuleleItem"));

    // Owned by the dialog so it dies with it.
    group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QPushButton* item : {piano, bass, balalaika, banjo, guitar, mandolin, ukulele})
        group->addButton(item);
    piano->setChecked(true);
    connect(group, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(slotItemClicked()));

    auto* firstRow = new QHBoxLayout;
    auto* secondRow = new QHBoxLayout;
    auto* thirdRow = new QHBoxLayout;
    for (QHBoxLayout* row : {firstRow, secondRow, thirdRow}) {
        row->setContentsMargins(3, 3, 3, 3);
        row->setSpacing(3);
    }
    firstRow->addLayout(makeItemLayout(piano, tr("Piano")), 0);
    firstRow->addStretch(1);
    firstRow->addLayout(makeItemLayout(guitar, tr("Guitar")), 0);
    firstRow->addStretch(1);
    firstRow->addLayout(makeItemLayout(bass, tr("Bass")), 0);
    firstRow->addStretch(1);
    secondRow->addLayout(makeItemLayout(ukulele, tr("Ukulele")), 0);
    secondRow->addStretch(1);
    secondRow->addLayout(makeItemLayout(banjo, tr("Banjo")), 0);
    secondRow->addStretch(1);
    secondRow->addLayout(makeItemLayout(mandolin, tr("Mandolin")), 0);
    secondRow->addStretch(1);
    thirdRow->addStretch(1);
    thirdRow->addLayout(makeItemLayout(balalaika, tr("Balalaika")), 0);
    thirdRow->addStretch(1);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(firstRow, 0);
    layout->addLayout(secondRow, 0);
    layout->addLayout(thirdRow, 0);
    layout->addSpacing(5);
    layout->addWidget(cancelButton, 0);
    setLayout(layout);
}

void ItemsPanel::slotItemClicked()
{
    if (QAbstractButton* pressed = group->checkedButton())
        emit itemChanged(pressed->objectName());
    accept();
}

void ItemsPanel::setupItemButton(QPushButton* button, const QString& name)
{
    button->setFlat(true);
    button->setFixedSize(64, 64);
    button->setObjectName(name);
    button->setCheckable(true);
}

QLabel* ItemsPanel::makeCaption(const QString& text)
{
    auto* caption = new QLabel(text);
    caption->setObjectName(QStringLiteral("SimpleText"));
    caption->setAlignment(Qt::AlignCenter);
    return caption;
}

QVBoxLayout* ItemsPanel::makeItemLayout(QPushButton* button, const QString& caption)
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(button);
    layout->addWidget(makeCaption(caption));
    return layout;
}
