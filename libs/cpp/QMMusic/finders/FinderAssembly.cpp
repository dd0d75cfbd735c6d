/*
 * Builds a finder from a staff panel, a board and the entry of the instrument table that belongs
 * to the board's name. The entry's values are copied into the panel, the panel and the board are
 * connected in both directions, and layouts put everything into the finder frame. The board is
 * handled as a plain QWidget, so any widget with the expected signal and slot names fits.
 */
#include <QMMusic/finders/FinderAssembly.h>

#include <QMMusic/finders/DecoratedNotesWidget.h>
#include <QMMusic/finders/FinderInstrument.h>
#include <QMMusic/finders/FinderStyleSheet.h>
#include <QMWidgets/labels/Label.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace QMMusic::FinderAssembly {

namespace {

constexpr int FillLabel = 1;

// The ukulele's side pictures are named "uku…"; the piano's are PNG, the others JPEG.
QString sidePictureName(const QString& boardName, const char* side)
{
    // Names are compared with their case. "Ukulele" with "left" gives ":/ukuleft.jpg", and "Piano"
    // gives ":/pianoleft.png".
    const bool piano = boardName == QLatin1String("Piano");
    const QString prefix = boardName == QLatin1String("Ukulele") ? QStringLiteral("uku") : boardName.toLower();
    return QStringLiteral(":/") + prefix + QLatin1String(side)
           + (piano ? QStringLiteral(".png") : QStringLiteral(".jpg"));
}

QMWidgets::Label* sideLabel(const QString& boardName, const char* side, const char* labelSuffix)
{
    auto* label = new QMWidgets::Label(nullptr);
    label->setObjectName(boardName + QLatin1String(labelSuffix));
    label->setFillMode(FillLabel);
    // Expanding both ways lets the pictures take up spare room beside the panel.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label->setPixmap(QPixmap(sidePictureName(boardName, side)));
    return label;
}

}  // namespace

const FinderInstrument& instrument(const QString& boardName)
{
    // The table is static, so the reference handed out stays valid after the return.
    const QVector<FinderInstrument>& all = finderInstruments();
    for (const FinderInstrument& finder : all) {
        if (finder.name == boardName)
            return finder;
    }
    // Stops a debug build. In a release build the assertion is compiled out, and an unknown name
    // gets the first entry, the piano.
    Q_ASSERT_X(false, "FinderAssembly::instrument", "no finder of that name");
    return all.first();
}

void configureStaffPanel(DecoratedNotesWidget* panel, const FinderInstrument& instrument)
{
    const StaffLayout& staff = instrument.staff;
    panel->setScale(staff.scale);
    panel->setFirstLine(staff.firstLine);
    panel->setLineCount(staff.lineCount);
    panel->setLineOffset(staff.lineOffset);
    // Only true is passed on, so a staff that is already hidden is not shown again by configuring
    // the panel for another instrument.
    if (staff.bassStaffHidden)
        panel->setBassStaffHidden(true);
    if (staff.trebleStaffHidden)
        panel->setTrebleStaffHidden(true);
    panel->setObjectName(QStringLiteral("DecoratedNotesWidget") + instrument.name);
    // The staff's own text is used here, not the board name; for the guitar they are "guitar" and
    // "Guitar".
    panel->setInstrument(instrument.staffInstrument);
}

void connectNoteRoads(DecoratedNotesWidget* panel, QWidget* board)
{
    // The two connections form a ring. At least one of the slots must not emit noteChanged in
    // reply, or a note would go round without end.
    QObject::connect(panel, SIGNAL(noteChanged(const QString&, int)), board, SLOT(slotSetNote(const QString&, int)));
    QObject::connect(board, SIGNAL(noteChanged(const QString&, int)), panel, SLOT(slotShowNote(const QString&, int)));
}

void layOut(QFrame* finder, DecoratedNotesWidget* panel, QWidget* board, const QString& boardName)
{
    auto* staffRow = new QHBoxLayout;
    staffRow->addWidget(sideLabel(boardName, "left", "LeftLabel"));
    staffRow->addWidget(panel);
    staffRow->addWidget(sideLabel(boardName, "right", "RightLabel"));

    auto* finderLayout = new QVBoxLayout;
    finderLayout->setContentsMargins(0, 0, 0, 0);
    finderLayout->setSpacing(0);
    finderLayout->addLayout(staffRow);
    finderLayout->addWidget(board);
    // Qt ignores a second layout on a widget, so the finder must not have one yet.
    finder->setLayout(finderLayout);
    // Set on the finder, the style sheet also reaches the panel, the board and the side labels.
    finder->setStyleSheet(finderStyleSheet());
}

}  // namespace QMMusic::FinderAssembly
