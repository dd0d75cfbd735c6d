/*
 * Lays out the fixed colours as flat buttons and reports the one that is clicked. No button is
 * tied to a table index: makeColorButton() paints the colour into the icon, and slotColorChanged()
 * finds the clicked button through sender() and reads the colour back from that icon. Picking a
 * colour and leaving with the mouse both end in hide(), so the object stays usable for the next
 * opening.
 */
#include <QMWidgets/pickers/ColorWidgetPopup.h>

#include <QGridLayout>
#include <QPixmap>
#include <QPushButton>

namespace QMWidgets {

namespace {
// Must match the table's layout of eight colours per grid row, or the columns of related shades
// fall apart.
constexpr int Columns = 8;
// Used both to paint the icon and to read it back, so the two sizes agree.
constexpr int ButtonSide = 20;

// Greys from white to black in the first column; red, orange, yellow, green, cyan, blue and
// magenta from light to dark in the others. Two lines per row of the grid.
// clang-format off
const QRgb GridColours[] = {
    qRgb(255, 255, 255), qRgb(255, 192, 192), qRgb(255, 224, 192), qRgb(255, 255, 192),
    qRgb(192, 255, 192), qRgb(192, 255, 255), qRgb(192, 192, 255), qRgb(255, 192, 255),
    qRgb(224, 224, 224), qRgb(255, 128, 128), qRgb(255, 192, 128), qRgb(255, 255, 128),
    qRgb(128, 255, 128), qRgb(128, 255, 255), qRgb(128, 128, 255), qRgb(255, 128, 255),
    qRgb(192, 192, 192), qRgb(255, 0, 0),     qRgb(255, 128, 0),   qRgb(255, 255, 0),
    qRgb(0, 255, 0),     qRgb(0, 255, 255),   qRgb(0, 0, 255),     qRgb(255, 0, 255),
    qRgb(128, 128, 128), qRgb(192, 0, 0),     qRgb(192, 64, 0),    qRgb(192, 192, 0),
    qRgb(0, 192, 0),     qRgb(0, 192, 192),   qRgb(0, 0, 192),     qRgb(192, 0, 192),
    qRgb(64, 64, 64),    qRgb(128, 0, 0),     qRgb(128, 64, 0),    qRgb(128, 128, 0),
    qRgb(0, 128, 0),     qRgb(0, 128, 128),   qRgb(0, 0, 128),     qRgb(128, 0, 128),
    qRgb(0, 0, 0),       qRgb(64, 0, 0),      qRgb(128, 64, 64),   qRgb(64, 64, 0),
    qRgb(0, 64, 0),      qRgb(0, 64, 64),     qRgb(0, 0, 64),      qRgb(64, 0, 64)};
// clang-format on
}  // namespace

ColorWidgetPopup::ColorWidgetPopup(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    // Replaces whatever flags the constructor received. As a popup, the grid is also closed by a
    // press outside it, which matters when the mouse never entered it and so cannot leave it.
    setWindowFlags(Qt::Popup);
    setObjectName(QStringLiteral("ColorWidgetPopup"));
    setMinimumSize(30, 15);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(2);
    int index = 0;
    for (const QRgb colour : GridColours) {
        // The table is read row by row: index 10 lands in row 1, column 2, the light orange
        // qRgb(255, 192, 128).
        grid->addWidget(makeColorButton(QColor(colour)), index / Columns, index % Columns);
        ++index;
    }
    // Installing the layout makes this widget the parent, and so the owner, of the buttons, which
    // were created without one.
    setLayout(grid);
}

ColorWidgetPopup::~ColorWidgetPopup() = default;

QPushButton* ColorWidgetPopup::makeColorButton(const QColor& color)
{
    QPixmap swatch(ButtonSide, ButtonSide);
    swatch.fill(color);
    auto* button = new QPushButton;
    button->setFixedSize(ButtonSide, ButtonSide);
    button->setIcon(QIcon(swatch));
    button->setFlat(true);
    connect(button, SIGNAL(clicked()), this, SLOT(slotColorChanged()));
    return button;
}

void ColorWidgetPopup::slotColorChanged()
{
    // sender() is a button only when a click led here. A direct call emits nothing and just closes
    // the grid.
    if (auto* button = qobject_cast<QPushButton*>(sender())) {
        const QImage swatch = button->icon().pixmap(ButtonSide, ButtonSide, QIcon::Normal, QIcon::Off).toImage();
        // The icon is filled with a single colour, so one corner pixel speaks for all of it.
        QColor color(swatch.pixel(0, 0));
        color.setAlpha(255);
        // Emitted before hide(), so listeners run while the grid is still open.
        emit colorChanged(color);
    }
    // Reset here too, so that isHovered() is false once the grid is closed, without waiting for a
    // leave event.
    m_hovered = false;
    hide();
}

void ColorWidgetPopup::enterEvent(QEvent* event)
{
    m_hovered = true;
    QWidget::enterEvent(event);
}

void ColorWidgetPopup::leaveEvent(QEvent* event)
{
    m_hovered = false;
    // Leaving closes the grid without a colour signal, so the swatch keeps its colour.
    hide();
    QWidget::leaveEvent(event);
}

}  // namespace QMWidgets
