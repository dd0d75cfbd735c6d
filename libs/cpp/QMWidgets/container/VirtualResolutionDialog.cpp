/*
 * Builds the settings dialog and hands the chosen size over by signals. A move of the preset
 * slider is passed on at once, before anything is applied, while Apply sends the size that the
 * spin boxes hold, including edits by hand. The mode travels in no signal, so a receiver has to
 * ask mode() for it.
 */
#include <QMWidgets/container/VirtualResolutionDialog.h>

#include <QMWidgets/application/WidgetFunctions.h>
#include <QMWidgets/container/ResolutionSetupWidget.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace QMWidgets {

namespace {
// Common screen sizes, smallest first, in slider order.
const QSize Presets[] = {{1024, 768},  {1152, 864},  {1280, 800},  {1280, 1024}, {1440, 900},
                         {1600, 1200}, {1680, 1050}, {1920, 1200}, {1980, 1250}, {2048, 1536},
                         {2650, 1600}, {3840, 2400}, {4096, 3072}, {5300, 3200}};

QHBoxLayout* makeRow(int margin, int spacing)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(spacing);
    return row;
}

QPushButton* makeButton(const QString& text)
{
    auto* button = new QPushButton(text);
    styleAsPushButton(button);
    return button;
}
}  // namespace

VirtualResolutionDialog::VirtualResolutionDialog(QWidget* parent)
    : QDialog(parent)
    , m_modeCombo(new QComboBox)
    , m_virtualResolutionGroup(new ResolutionSetupWidget(nullptr))
    , m_windowSizeGroup(new ResolutionSetupWidget(nullptr))
{
    // The order of the entries must match the Mode values, since mode() reads the index: 0 is
    // Virtual, 1 is Normal.
    m_modeCombo->addItem(tr("Virtual Resolution Mode"));
    m_modeCombo->addItem(tr("Normal Model"));
    // The activated signal comes from the user's choice only; a setCurrentIndex from code would
    // not update the group's enabled state.
    connect(m_modeCombo, SIGNAL(activated(int)), this, SLOT(slotModeChanged(int)));

    // Offered for the future; drawing through OpenGL makes no difference yet.
    auto* openGlCheck = new QCheckBox;
    openGlCheck->setChecked(false);
    openGlCheck->setEnabled(false);

    auto* logo = new QLabel;
    const QPixmap logoPicture(QStringLiteral(":/pix/vrlogo.png"));
    logo->setPixmap(logoPicture);
    // Keeps the layout from stretching the label. If the picture cannot be loaded, its size is 0
    // by 0 and the label collapses.
    logo->setFixedSize(logoPicture.size());

    // After the loop the slider covers 0 to 13 and the spin boxes show the first preset, 1024 x
    // 768.
    for (const QSize& preset : Presets)
        m_virtualResolutionGroup->addResolution(preset);
    connect(m_virtualResolutionGroup, SIGNAL(resolutionChanged(const QSize&)), this,
            SIGNAL(virtualResolutionChanged(const QSize&)));
    m_virtualResolutionGroup->setTitle(tr("Virtual Resolution"));
    m_windowSizeGroup->setTitle(tr("Window Size"));
    m_windowSizeGroup->hide();

    QPushButton* okButton = makeButton(tr("&Ok"));
    QPushButton* cancelButton = makeButton(tr("&Cancel"));
    QPushButton* applyButton = makeButton(tr("&Apply"));
    connect(okButton, SIGNAL(clicked()), this, SLOT(accept()));
    connect(cancelButton, SIGNAL(clicked()), this, SLOT(reject()));
    connect(applyButton, SIGNAL(clicked()), this, SLOT(slotApply()));

    auto* openGlRow = makeRow(5, 1);
    openGlRow->addWidget(new QLabel(tr("OpenGL Acceleration")));
    openGlRow->addWidget(openGlCheck);
    openGlRow->addStretch(1);

    auto* groupsRow = makeRow(5, 5);
    groupsRow->addWidget(m_virtualResolutionGroup);
    groupsRow->addWidget(m_windowSizeGroup);

    auto* buttonsRow = makeRow(5, 3);
    buttonsRow->addStretch(1);
    buttonsRow->addWidget(okButton);
    buttonsRow->addWidget(cancelButton);
    buttonsRow->addWidget(applyButton);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(3);
    layout->addWidget(logo);
    layout->addLayout(openGlRow);
    layout->addWidget(m_modeCombo);
    layout->addLayout(groupsRow);
    layout->addLayout(buttonsRow);
    // The widgets above were made without a parent; here the dialog becomes their parent and so
    // deletes them with itself.
    setLayout(layout);
}

VirtualResolutionDialog::~VirtualResolutionDialog() = default;

VirtualResolutionDialog::Mode VirtualResolutionDialog::mode() const
{
    // Only index 0 means Virtual, so a combo box with no selection (-1) counts as Normal.
    return m_modeCombo->currentIndex() != 0 ? Normal : Virtual;
}

QSize VirtualResolutionDialog::virtualResolution() const
{
    return m_virtualResolutionGroup->resolution();
}

void VirtualResolutionDialog::slotModeChanged(int)
{
    // The index argument can be ignored because the combo box already holds the new choice when it
    // emits activated.
    m_virtualResolutionGroup->setEnabled(mode() == Virtual);
}

void VirtualResolutionDialog::slotApply()
{
    // The size goes first, so directly connected receivers have dealt with it by the time
    // changeSettings reaches them.
    emit changeVirtualResolution(virtualResolution());
    emit changeSettings();
}

}  // namespace QMWidgets
