// The widget toolkit: every picker, button, label, input and guard in its states on one page,
// the virtual-resolution view and its settings, the icon view of a folder and the folder tree.

#include "GalleryEntry.h"

#include <QMWidgets/buttons/CheckButton.h>
#include <QMWidgets/buttons/CommunityButton.h>
#include <QMWidgets/buttons/MenuButton.h>
#include <QMWidgets/container/HybridWidget.h>
#include <QMWidgets/container/MobileSimulator.h>
#include <QMWidgets/container/VirtualResolutionDialog.h>
#include <QMWidgets/container/VirtualResolutionWidget.h>
#include <QMWidgets/inputs/AniSwitch.h>
#include <QMWidgets/inputs/EmailEdit.h>
#include <QMWidgets/inputs/SearchFilter.h>
#include <QMWidgets/labels/AdvancedLabel.h>
#include <QMWidgets/screen/ScreenLocker.h>
#include <QMWidgets/pickers/ColorWidget.h>
#include <QMWidgets/pickers/ColorWidgetPopup.h>
#include <QMWidgets/pickers/DateWidget.h>
#include <QMWidgets/pickers/RadioBox.h>
#include <QMWidgets/pickers/UltraRadioBox.h>
#include <QMWidgets/pickers/UltraRadioBoxPopup.h>
#include <QMWidgets/progress/ComboProgress.h>
#include <QMWidgets/screen/NoScreeShotFilter.h>
#include <QMWidgets/screen/NoScreenShotWidget.h>
#include <QMWidgets/views/DirView.h>
#include <QMWidgets/views/IconView.h>
#include <QMWidgets/window/CenterFilter.h>

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>

#include <memory>

// Sets toolkit widgets into chosen states and shows them, many on one page and the larger ones in
// windows of their own. The page is put together from group boxes built by one helper each; they
// start without a parent and the page's grid takes them over. States that cannot be live on the
// page, such as an open popup, are grabbed into labels, so the widget has to be in its final state
// before the grab. The single views take an optional argument and otherwise use a default or
// generated pictures, whose temporary folder belongs to the view.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QDirModel>
QT_WARNING_POP

namespace WidgetEntries {
namespace {

// The toolkit leaves the looks of its text-less buttons to the owner's style sheet; these give
// them a face on the page.
const char* const PageStyle = R"(
QPushButton#AniSwitchOnArea { background: #3f8f46; border: none; }
QPushButton#AniSwitchOffArea { background: #7a3434; border: none; }
QPushButton#AniSwitchHandler { background: #e6e6e2; border: 1px solid #555; border-radius: 3px; }
QPushButton#AniSwitchIcon { background: #555; border: 1px solid #888; border-radius: 3px; }
QPushButton#AniSwitchIcon:checked { background: #f2a634; }
QPushButton#ComboProgressStop { background: #b03a2e; border: 1px solid #333; }
QPushButton#CardEditButton, QPushButton#EmailEditButton { background: #f2a634; border: 1px solid #333; }
QPushButton#CardEditButton:disabled, QPushButton#EmailEditButton:disabled { background: #666; }
QPushButton#SearchFilterDel { background: #888; border-radius: 8px; }
QLineEdit#SearchFilter { background: #303034; color: white; }
QFrame#MobileSimulator { border: 2px solid #888; border-radius: 8px; }
QMWidgets--MenuButton { background: #3c3c42; }
QWidget#WidgetsPage { background: rgb(71,71,71); }
QGroupBox { color: white; }
)";

// A small picture of a chord diagram's kind: a tinted ground with a few dots.
QImage samplePicture(const QSize& size, int hue)
{
    // A new QImage holds undefined pixels; the gradient covers all of them before anything else is
    // drawn.
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, size.width(), size.height());
    ground.setColorAt(0, QColor::fromHsv(hue, 120, 240));
    // QColor takes hues up to 359, so the second colour wraps round: 315 gives 355, while 330
    // would give 10.
    ground.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 200, 120));
    painter.fillRect(image.rect(), ground);
    // The line width follows the height but never drops to 0: 150 pixels give 3, and 30 would give
    // 0 and are raised to 1.
    painter.setPen(QPen(QColor(255, 255, 255, 180), qMax(1, size.height() / 40)));
    for (int line = 1; line < 6; ++line)
        painter.drawLine(0, size.height() * line / 6, size.width(), size.height() * line / 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 36));
    // A tenth of the shorter side, at least 3: a picture of 200 by 80 gets a radius of 8.
    const int radius = qMax(3, qMin(size.width(), size.height()) / 10);
    // The dots step down to the right and sit on the second, third and fourth lines: at 200 by 150
    // their centres are 50,50, then 100,75, then 150,100.
    for (int dot = 0; dot < 3; ++dot)
        painter.drawEllipse(QPoint(size.width() * (dot + 1) / 4, size.height() * (dot + 2) / 6), radius, radius);
    return image;
}

// setLayout makes the box the parent of the widgets already in the layout, so callers can fill a
// layout that has no owner yet. The box itself still needs a parent from the caller.
QGroupBox* group(const QString& title, QLayout* content)
{
    auto* box = new QGroupBox(title);
    box->setLayout(content);
    return box;
}

// The label carries its own sheet, so its grey holds wherever it is placed, and the transparent
// background lets the ground behind it through.
QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: #c8c8c8; background: transparent; font-size: 11px;"));
    return label;
}

// A window that is normally dropped down, pictured where it would open.
QLabel* pictureOf(QWidget* popup)
{
    // A popup that was never shown has not been fitted to its contents, so it is sized before the
    // grab. The label keeps a snapshot: later changes to the popup do not reach it, and the popup
    // stays with its picker.
    popup->adjustSize();
    auto* label = new QLabel;
    label->setPixmap(popup->grab());
    return label;
}

QPushButton* choice(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setFixedSize(56, 32);
    return button;
}

QGroupBox* choicePickers()
{
    auto* row = new QHBoxLayout;
    auto* chords = new QMWidgets::RadioBox(QBoxLayout::LeftToRight, nullptr);
    QPushButton* minor = nullptr;
    for (const QString& name : QStringList{"Major", "Minor", "Seventh"}) {
        auto* button = new QPushButton(name);
        chords->addButton(button);
        if (name == QLatin1String("Minor"))
            minor = button;
    }
    // Clicked rather than set, and only once all three buttons are in, so the box handles it as a
    // user's choice among the full set.
    minor->click();

    // Both choosers are filled by the same loop, but only the 3/4 button of the second is
    // remembered, which leaves the first in its opening state for comparison.
    auto* untouched = new QMWidgets::UltraRadioBox(nullptr);
    auto* chosen = new QMWidgets::UltraRadioBox(nullptr);
    QPushButton* waltz = nullptr;
    for (QMWidgets::UltraRadioBox* box : {untouched, chosen}) {
        for (const QString& metre : QStringList{"2/4", "3/4", "4/4"}) {
            QPushButton* button = choice(metre);
            box->addButton(button, QStringLiteral("%1 time").arg(metre));
            if (box == chosen && metre == QLatin1String("3/4"))
                waltz = button;
        }
    }
    // Has to come before the popup is grabbed further down, or the picture would miss the chosen
    // metre.
    chosen->setCurrentButton(waltz);

    auto* column = new QVBoxLayout;
    column->addWidget(chords);
    column->addWidget(caption(QStringLiteral("radio box, second clicked")));
    auto* faces = new QHBoxLayout;
    faces->addWidget(untouched);
    faces->addWidget(chosen);
    faces->addStretch(1);
    column->addLayout(faces);
    column->addWidget(caption(QStringLiteral("chooser: untouched, 3/4 chosen")));
    column->addStretch(1);
    row->addLayout(column);
    // The popup is looked up among the chooser's children, so it is the one that belongs to this
    // chooser and shows its buttons.
    row->addWidget(pictureOf(chosen->findChild<QMWidgets::UltraRadioBoxPopup*>()), 0, Qt::AlignTop);
    return group(QStringLiteral("Choice pickers"), row);
}

QGroupBox* colourAndDate()
{
    auto* swatches = new QHBoxLayout;
    QMWidgets::ColorWidget* first = nullptr;
    // The named colours are wrapped in QColor because a braced list in a range loop needs elements
    // of a single type.
    for (const QColor& colour : {QColor(Qt::green), QColor(Qt::yellow), QColor(255, 128, 0)}) {
        auto* swatch = new QMWidgets::ColorWidget(nullptr);
        swatch->setFixedSize(22, 22);
        swatch->setColor(colour);
        swatches->addWidget(swatch);
        // The green swatch is kept because its popup is the one pictured below.
        if (!first)
            first = swatch;
    }
    auto* wide = new QMWidgets::ColorWidget(nullptr);
    wide->setFixedSize(48, 22);
    wide->setColor(QColor(64, 0, 64));
    swatches->addWidget(wide);
    swatches->addStretch(1);

    auto* birthday = new QMWidgets::DateWidget(0, nullptr);
    birthday->setDay(24);
    birthday->setMonth(12);
    birthday->setYear(1990);
    auto* dayOnly = new QMWidgets::DateWidget(0, nullptr);
    dayOnly->setDay(7);
    // Hides the rest of the date, so the column shows three forms: untouched, filled in, and day
    // only.
    dayOnly->setMonthAndYearHidden(true);

    auto* column = new QVBoxLayout;
    column->addLayout(swatches);
    column->addWidget(pictureOf(first->findChild<QMWidgets::ColorWidgetPopup*>()), 0, Qt::AlignLeft);
    column->addWidget(new QMWidgets::DateWidget(0, nullptr));
    column->addWidget(birthday);
    column->addWidget(dayOnly);
    column->addStretch(1);
    return group(QStringLiteral("Colour and date"), column);
}

QGroupBox* buttonsAndProgress()
{
    auto* community = new QMWidgets::CommunityButton(nullptr);
    community->setText(QStringLiteral("Community"));
    auto* menu = new QMWidgets::MenuButton(nullptr);
    menu->setFixedSize(100, 60);
    auto* off = new QMWidgets::CheckButton(nullptr);
    off->setText(QStringLiteral("Off"));
    auto* on = new QMWidgets::CheckButton(nullptr);
    on->setText(QStringLiteral("On"));
    on->setChecked(true);
    auto* buttons = new QHBoxLayout;
    // The list type is spelled out because the four pointers have different classes and no common
    // type would be deduced.
    for (QWidget* button : std::initializer_list<QWidget*>{community, menu, off, on})
        buttons->addWidget(button);
    buttons->addStretch(1);

    auto* idle = new QMWidgets::ComboProgress(nullptr);
    idle->label()->setText(QStringLiteral("Idle: the label shows"));
    auto* working = new QMWidgets::ComboProgress(nullptr);
    // Taken out of idle first, so that the progress shows in place of the label that the bar above
    // it displays.
    working->setIdle(false);
    working->slotSetProgress(40);

    auto* column = new QVBoxLayout;
    column->addLayout(buttons);
    column->addWidget(idle);
    column->addWidget(working);
    column->addStretch(1);
    return group(QStringLiteral("Buttons and progress"), column);
}

QGroupBox* labels()
{
    const QPixmap picture = QPixmap::fromImage(samplePicture(QSize(120, 90), 30));
    auto* row = new QHBoxLayout;
    // Both labels get the same picture and size, so any difference between them comes from the
    // hover state alone.
    for (bool hovered : {false, true}) {
        auto* label = new QMWidgets::AdvancedLabel(nullptr);
        label->setFixedSize(110, 84);
        label->setMargin(6);
        label->setPixmap(picture);
        label->setText(hovered ? QStringLiteral("under the mouse") : QStringLiteral("G major"));
        if (hovered) {
            // No real mouse is over the label, so the event is made by hand. sendEvent delivers it
            // before returning and does not take ownership, which lets it live on the stack.
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(label, &enter);
        }
        row->addWidget(label);
    }
    row->addStretch(1);
    return group(QStringLiteral("Advanced label"), row);
}

// The size is fixed before init is called, so init already finds the final one.
QMWidgets::AniSwitch* animatedSwitch(const QSize& size, bool withIcon, bool on)
{
    auto* toggle = new QMWidgets::AniSwitch(nullptr);
    toggle->setFixedSize(size);
    toggle->init(withIcon, on);
    return toggle;
}

QGroupBox* inputs()
{
    auto* column = new QVBoxLayout;
    column->addWidget(new QMWidgets::EmailEdit(nullptr));
    auto* valid = new QMWidgets::EmailEdit(nullptr);
    // The filled field beside the empty one above shows how the input looks with a well-formed
    // address.
    valid->setText(QStringLiteral("anna@example.org"));
    column->addWidget(valid);
    column->addWidget(new QMWidgets::SearchFilter(nullptr));
    auto* searching = new QMWidgets::SearchFilter(nullptr);
    searching->setText(QStringLiteral("sus4"));
    column->addWidget(searching);

    // The four switches cover each pairing of with or without icon and on or off.
    auto* switches = new QHBoxLayout;
    switches->addWidget(animatedSwitch(QSize(100, 24), true, true));
    switches->addWidget(animatedSwitch(QSize(100, 24), true, false));
    switches->addWidget(animatedSwitch(QSize(80, 24), false, true));
    switches->addWidget(animatedSwitch(QSize(80, 24), false, false));
    switches->addStretch(1);
    column->addLayout(switches);
    column->addStretch(1);
    return group(QStringLiteral("Inputs"), column);
}

// Returned without a parent and used twice: one form goes live on the page, the other only serves
// to be pictured. The layout is built on the guard, so the field and the button become its
// children.
QMWidgets::NoScreenShotWidget* guardedForm()
{
    auto* guard = new QMWidgets::NoScreenShotWidget(nullptr);
    guard->setAlignment(Qt::AlignCenter);
    guard->setFixedSize(150, 90);
    auto* layout = new QVBoxLayout(guard);
    layout->addWidget(new QLineEdit(QStringLiteral("secret chord")));
    layout->addWidget(new QPushButton(QStringLiteral("Play")));
    return guard;
}

// The guard as another program sees it while that program is active: the content gone, only
// the heading left. The page itself is active, so this state is shown as a picture.
QLabel* guardSeenFromOutside()
{
    // This guard never joins a layout, so nothing else would delete it. The pixmap is a copy and
    // outlives it. Having no parent, it is also drawn without the page's style sheet.
    std::unique_ptr<QMWidgets::NoScreenShotWidget> guard(guardedForm());
    // A widget that has never been shown is not polished yet; doing it here settles its style
    // before the content is hidden and the picture taken.
    guard->ensurePolished();
    QMWidgets::NoScreeShotFilter::setContentVisible(guard.get(), false);
    auto* picture = new QLabel;
    picture->setPixmap(guard->grab());
    return picture;
}

QGroupBox* guardsAndFrames()
{
    auto* row = new QHBoxLayout;
    row->addWidget(guardedForm());
    row->addWidget(guardSeenFromOutside());

    auto* simulator = new QMWidgets::MobileSimulator(nullptr);
    simulator->setWidget(new QLabel(QStringLiteral("held\nwidget")));

    // The frame has no layout on purpose of the demonstration: a layout would place the label
    // itself and leave the filter nothing to show.
    auto* centring = new QFrame;
    centring->setFrameShape(QFrame::StyledPanel);
    centring->setFixedSize(120, 80);
    auto* centred = new QLabel(QStringLiteral("centred"), centring);
    centred->setStyleSheet(QStringLiteral("background: #f2a634; color: black;"));
    centred->setAlignment(Qt::AlignCenter);
    centred->resize(76, 24);
    // The filter is a child of the label it watches, so both go together. Centred, a label of 76
    // by 24 in a frame of 120 by 80 stands at 22,28.
    centred->installEventFilter(new QMWidgets::CenterFilter(centred));
    row->addWidget(simulator);
    row->addWidget(centring);
    row->addStretch(1);
    return group(QStringLiteral("Screenshot guard, mobile frame, centring filter"), row);
}

QWidget* makeWidgetsPage(const QStringList&)
{
    // On the ground of the program's pages, where the toolkit's white labels read.
    auto* page = new QWidget;
    // The style sheet paints the ground through the selector QWidget#WidgetsPage, so the two names
    // have to change together.
    page->setObjectName(QStringLiteral("WidgetsPage"));
    page->setWindowTitle(QStringLiteral("Widget toolkit"));
    page->setStyleSheet(QString::fromLatin1(PageStyle));
    auto* grid = new QGridLayout(page);
    grid->addWidget(choicePickers(), 0, 0);
    grid->addWidget(colourAndDate(), 0, 1);
    grid->addWidget(buttonsAndProgress(), 1, 0);
    grid->addWidget(inputs(), 1, 1);
    grid->addWidget(labels(), 2, 0);
    grid->addWidget(guardsAndFrames(), 2, 1);
    // Each side is raised separately to the minimum: a hint of 1100 by 500 would give 1100 by 640,
    // and a larger page is not cut down.
    page->resize(page->sizeHint().expandedTo(QSize(900, 640)));
    return page;
}

// A screen of content at the virtual size: a title, a grid of tiles and a date row, so the
// stretch in each direction shows.
QWidget* virtualScreen(const QSize& size)
{
    // The size passed in only goes into the title; the view that holds this frame is what gives it
    // those dimensions.
    auto* screen = new QFrame;
    screen->setStyleSheet(QStringLiteral("QFrame { background: #2e2e33; } QLabel { color: white; }"));
    auto* layout = new QGridLayout(screen);
    auto* title = new QLabel(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
    title->setStyleSheet(QStringLiteral("font-size: 64px; font-weight: bold;"));
    layout->addWidget(title, 0, 0, 1, 4, Qt::AlignCenter);
    for (int tile = 0; tile < 8; ++tile) {
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap::fromImage(samplePicture(QSize(200, 150), tile * 45)));
        // Four tiles to a row, below the title in row 0: tile 5 lands in row 2, column 1. The hues
        // step by 45 and end at 315, within the range samplePicture expects.
        layout->addWidget(picture, 1 + tile / 4, tile % 4, Qt::AlignCenter);
    }
    layout->addWidget(new QMWidgets::DateWidget(0, nullptr), 3, 0, 1, 4, Qt::AlignCenter);
    return screen;
}

QWidget* makeVirtualResolution(const QStringList& arguments)
{
    const QString argument = arguments.value(0);
    // Tested before the size is parsed, since the word would otherwise be refused as a malformed
    // size.
    if (argument == QLatin1String("settings"))
        return new QMWidgets::VirtualResolutionDialog(nullptr);
    QSize size(1280, 800);
    if (!argument.isEmpty()) {
        const QStringList sides = argument.split(QLatin1Char('x'));
        // Bad input needs no check of its own: the wrong number of parts gives an empty QSize with
        // sides of -1, and a side that is not a number becomes 0, so both fall under the limit of
        // 100 below.
        size = sides.size() == 2 ? QSize(sides.at(0).toInt(), sides.at(1).toInt()) : QSize();
        if (size.width() < 100 || size.height() < 100) {
            QTextStream(stderr) << "virtualresolution: give the size as WIDTHxHEIGHT, e.g. 1024x768\n";
            return nullptr;
        }
    }
    auto* view = new QMWidgets::VirtualResolutionWidget(nullptr);
    view->setWindowTitle(QStringLiteral("Virtual resolution"));
    view->setWidget(virtualScreen(size));
    // The same size goes to the title and to the view, so the caption states the resolution really
    // in force.
    view->slotSetSize(size);
    // With the default of 1280 by 800 this window allows about half the width but six tenths of
    // the height, so the two directions are scaled differently.
    view->resize(640, 480);
    return view;
}

// Keeps the generated pictures for as long as the view that lists them.
class FolderKeeper : public QObject
{
public:
    explicit FolderKeeper(QObject* owner) : QObject(owner) {}

    QString path() const { return m_folder.path(); }

private:
    // QTemporaryDir deletes its folder when destroyed. As the keeper is a child of the view, the
    // files last until the view goes.
    QTemporaryDir m_folder;
};

void writeSamplePictures(const QString& folder)
{
    // Wide, tall and square shapes are mixed, so the view has to fit each of them into its cells.
    const QSize sizes[] = {{160, 120}, {120, 160}, {200, 80}, {100, 100}, {240, 180}, {90, 140}, {180, 180}};
    int hue = 0;
    int number = 1;
    for (const QSize& size : sizes) {
        samplePicture(size, hue).save(QStringLiteral("%1/chord%2.png").arg(folder).arg(number++));
        // Seven pictures use the hues 0 to 300, so the wrap only matters once more sizes are
        // added.
        hue = (hue + 50) % 360;
    }
    // A file of another kind among the pictures shows whether the view filters the folder.
    QFile notes(folder + QStringLiteral("/notes.txt"));
    if (notes.open(QIODevice::WriteOnly))
        notes.write("Not a picture: the view leaves it out.\n");
}

QWidget* makeIconView(const QStringList& arguments)
{
    auto* view = new QMWidgets::IconView(nullptr);
    view->resize(560, 420);
    QString folder = arguments.value(0);
    // Only the generated folder is written to; a folder named by the user is just listed.
    if (folder.isEmpty()) {
        auto* keeper = new FolderKeeper(view);
        folder = keeper->path();
        writeSamplePictures(folder);
    }
    view->addItems(folder);
    // Rows exist only after addItems, so the selection comes last.
    view->setCurrentRow(0);
    return view;
}

QWidget* makeDirView(const QStringList& arguments)
{
    auto* view = new QMWidgets::DirView(nullptr);
    view->resize(360, 480);
    // Without an argument the result depends on the directory the gallery was started from.
    const QString folder = arguments.isEmpty() ? QDir::currentPath() : arguments.at(0);
    auto* tree = view->findChild<QTreeView*>();
    // The class is marked deprecated, so naming it here needs the same silencing as its include at
    // the top.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    auto* model = qobject_cast<QDirModel*>(tree->model());
    // If the tree uses another kind of model the index stays invalid, as it does for a folder that
    // is not found, and the view then opens without a selected folder.
    const QModelIndex index = model ? model->index(folder) : QModelIndex();
    QT_WARNING_POP
    if (index.isValid()) {
        // Expanded before scrolling, so the rows of the subfolders already count when the folder
        // is moved to the top.
        tree->expand(index);
        tree->scrollTo(index, QAbstractItemView::PositionAtTop);
        tree->setCurrentIndex(index);
    }
    return view;
}

// The hybrid container holding a small form, plain or laid out at a virtual 1024x768.
QWidget* makeHybrid(const QStringList& arguments)
{
    auto* hybrid = new QMWidgets::HybridWidget(nullptr);
    hybrid->setTitle(QStringLiteral("Hybrid container"));
    auto* content = new QLabel(QStringLiteral("Content laid out by the container"));
    content->setAlignment(Qt::AlignCenter);
    hybrid->addWidget(content);
    hybrid->resize(480, 320);
    if (arguments.value(0) == QLatin1String("virtual")) {
        // The size is set before the mode is switched on, so the container never starts the
        // virtual layout with another size.
        hybrid->setVirtualSize(QSize(1024, 768));
        hybrid->slotSetVirtualResolutionMode(true);
    }
    return hybrid;
}

// The screen locker with its unlock button shown; Unlock closes it, so a developer who opens it
// on the desktop gets the keyboard and mouse back.
QWidget* makeScreenLocker(const QStringList&)
{
    auto* locker = new QMWidgets::ScreenLocker(nullptr);
    locker->showUnlockButton();
    // The signal comes from the locker itself, so it is deleted later from the event loop and not
    // while its own code is still running.
    QObject::connect(locker, &QMWidgets::ScreenLocker::unlocked, locker, &QObject::deleteLater);
    locker->resize(640, 400);
    return locker;
}

// The makers have internal linkage, so these objects are the only way the gallery reaches them. A
// maker without a registration could not be opened.
const Gallery::Registration widgets({QStringLiteral("widgets"), QStringLiteral("widgets"), {{}}, makeWidgetsPage});
// The examples take each branch that yields a window: the default size, a given size and the
// settings dialog.
const Gallery::Registration virtualResolution({QStringLiteral("virtualresolution"),
                                               QStringLiteral("virtualresolution [WIDTHxHEIGHT | settings]"),
                                               {{}, {QStringLiteral("1024x768")}, {QStringLiteral("settings")}},
                                               makeVirtualResolution});
// One example is enough without naming a folder, because the maker then generates its own
// pictures.
const Gallery::Registration iconView(
    {QStringLiteral("iconview"), QStringLiteral("iconview [FOLDER]"), {{}}, makeIconView});
const Gallery::Registration hybrid({QStringLiteral("hybrid"), QStringLiteral("hybrid [virtual]"),
                                    {{}, {QStringLiteral("virtual")}}, makeHybrid});
const Gallery::Registration screenLocker({QStringLiteral("screenlocker"), QStringLiteral("screenlocker"), {{}},
                                          makeScreenLocker});
const Gallery::Registration dirView({QStringLiteral("dirview"), QStringLiteral("dirview [FOLDER]"), {{}}, makeDirView});

}  // namespace
}  // namespace WidgetEntries
