/*
 * Keeps checkable buttons in a popup window and paints a grabbed picture of the chosen one as the
 * box's own face. A click on a text button is forwarded to its choice button, whose clicked()
 * leads through slotButtonClicked to setCurrentButton; that renews the face pictures, takes the
 * choice out of the list and closes the popup. Enter and leave events swap two stored pictures,
 * and painting draws whichever one showFace received last.
 */
#include <QMWidgets/pickers/UltraRadioBox.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/WidgetFunctions.h>
#include <QMWidgets/pickers/DropDownArrow.h>
#include <QMWidgets/pickers/UltraRadioBoxPopup.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace QMWidgets {

namespace {
const QString OpacityKey = QStringLiteral("TransparencyParameters/UltraRadioPopups");
// Gives an opacity of 1.3 - 0.35 = 0.95.
constexpr int DefaultTransparency = 35;
// Kept in single precision: a setting of 30 gives just under full opacity.
constexpr float OpacityBase = 1.3f;
}  // namespace

UltraRadioBox::UltraRadioBox(QWidget* parent)
    : QWidget(parent)
    , m_popupLayout(new QVBoxLayout)
    , m_popup(new UltraRadioBoxPopup(this, Qt::Window | Qt::FramelessWindowHint))
{
    setAttribute(Qt::WA_MouseTracking);
    m_popup->hide();
    // Holds until a press on the face, which applies the setting instead.
    m_popup->setWindowOpacity(0.6);
    m_popupLayout->setContentsMargins(0, 0, 0, 0);
    m_popupLayout->setSpacing(0);
    m_popup->setLayout(m_popupLayout);
}

UltraRadioBox::~UltraRadioBox() = default;

void UltraRadioBox::addButton(QAbstractButton* button, const QString& text)
{
    auto* textButton = new QPushButton;
    m_textButtons.insert(button, textButton);
    textButton->setText(text);
    styleAsPushButton(textButton);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    row->addWidget(button);
    row->addWidget(textButton);

    button->setCheckable(true);
    button->setChecked(false);
    // Going through click() makes the choice button the sender, so slotButtonClicked never has to
    // map a text button back to its choice.
    connect(textButton, SIGNAL(clicked()), button, SLOT(click()));
    // The popup already has its layout, so adding the row makes the popup the parent of both
    // widgets; findChildren in setCurrentButton relies on that.
    m_popupLayout->addLayout(row);

    // A button nobody sized still has the size of a new window; the face would take it over.
    if (!button->testAttribute(Qt::WA_Resized))
        button->resize(button->sizeHint());
    // Each call sets the size anew, so the button added last decides it. That button is also the
    // face until a choice is made.
    setFixedSize(button->size());
    connect(button, SIGNAL(clicked()), this, SLOT(slotButtonClicked()));
    showFace(button->grab());
}

void UltraRadioBox::setCurrentButton(QAbstractButton* button)
{
    if (!button)
        return;
    m_currentButton = button;
    // The search is recursive and reaches the buttons through the popup, a child of this box. It
    // also returns the text buttons; they are not keys of the map, so the lookup gives null for
    // them.
    for (QAbstractButton* choice : findChildren<QAbstractButton*>()) {
        choice->setChecked(false);
        choice->show();
        if (QPushButton* textButton = m_textButtons.value(choice))
            textButton->show();
    }
    // Grabbed while the button is still unchecked: the hover face is the unchecked look, the
    // normal face below the checked one. Moving setChecked(true) up would make both the same.
    m_hoverFace = button->grab();

    // The choice on the face is never listed.
    button->setChecked(true);
    button->hide();
    QPushButton* textButton = m_textButtons.value(button);
    if (textButton)
        textButton->hide();
    m_popup->hide();

    // The button is hidden by now, but grab() renders hidden widgets too.
    m_normalFace = button->grab();
    setToolTip(textButton ? textButton->text() : QString());
    showFace(m_normalFace);
}

void UltraRadioBox::setButtonVisible(QAbstractButton* button, bool visible)
{
    button->setVisible(visible);
    if (QPushButton* textButton = m_textButtons.value(button))
        textButton->setVisible(visible);
}

void UltraRadioBox::setPopupOpacity(const float& opacity)
{
    // The next press on the face replaces this value with the one from the settings.
    m_popup->setWindowOpacity(opacity);
}

void UltraRadioBox::hidePopup()
{
    m_popup->hide();
}

void UltraRadioBox::slotButtonClicked()
{
    // Null when the slot is called directly and not by a button's signal; the choice then stays as
    // it is.
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (!button)
        return;
    setCurrentButton(button);
    // Emitted last, so a listener that asks currentButton() gets the new choice.
    emit buttonClicked();
}

void UltraRadioBox::slotFocusChanged(QWidget* pwgtOld, QWidget* pwgtNow)
{
    Q_UNUSED(pwgtOld)
    Q_UNUSED(pwgtNow)
}

void UltraRadioBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    // The popup is a window and is placed in screen coordinates: a face 24 high at (100, 50) puts
    // the list at (100, 74).
    m_popup->move(corner.x(), corner.y() + height());
    m_popup->raise();
    m_popup->setVisible(!m_popup->isVisible());
    applyPopupOpacitySetting();
    QWidget::mousePressEvent(event);
    emit actionPerformed();
}

void UltraRadioBox::enterEvent(QEvent* event)
{
    // Before the first choice both stored pictures are empty, and showing one would blank the face
    // that addButton set.
    if (m_currentButton)
        showFace(m_hoverFace);
    QWidget::enterEvent(event);
}

void UltraRadioBox::leaveEvent(QEvent* event)
{
    if (m_currentButton)
        showFace(m_normalFace);
    QWidget::leaveEvent(event);
}

void UltraRadioBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_facePicture);
    // Has to come last, because it moves the painter's origin.
    drawDropDownArrow(painter, size());
}

void UltraRadioBox::showFace(const QPixmap& face)
{
    m_facePicture = face;
    repaint();
}

// The setting holds a transparency in percent; values of 29 and below are fully opaque.
void UltraRadioBox::applyPopupOpacitySetting()
{
    // Qt limits the opacity to the range 0 to 1, so a transparency of 0, which gives 1.3, is fully
    // opaque, and 130 or more is invisible.
    App* app = App::instance();
    const int transparency = app ? app->setting(OpacityKey, DefaultTransparency).toInt() : DefaultTransparency;
    m_popup->setWindowOpacity(static_cast<double>(OpacityBase) - transparency / 100.0);
}

}  // namespace QMWidgets
