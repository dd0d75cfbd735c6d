// What the staff note picker costs the player, next to a bare frame of the same size in the
// same run: from a press on the staff to the sample handed to the pool, and one full repaint
// of a staff 1000 pixels high with its lines, clefs and a note. Prints medians of many rounds.
#include "BenchTiming.h"
#include "StaffSetup.h"

#include <TestMain.h>

#include <QMMusic/finders/FinderInstrument.h>
#include <QMMusic/finders/NotesWidget.h>

#include <QFrame>

#include <memory>

using namespace BenchTiming;
using StaffTests::layOutAs;

namespace {

const QSize StaffSize(400, 1000);
// The ledger line of C4 on the default staff, 1000 pixels high.
const QPoint PressAt(200, 558);

std::unique_ptr<QMMusic::NotesWidget> shownStaff(const QMMusic::FinderInstrument& finder)
{
    auto staff = std::make_unique<QMMusic::NotesWidget>(nullptr);
    layOutAs(staff.get(), finder);
    staff->resize(StaffSize);
    staff->show();
    if (!QTest::qWaitForWindowExposed(staff.get()))
        return nullptr;
    return staff;
}

}  // namespace

class BenchStaff : public QObject
{
    Q_OBJECT

private slots:
    void pressToThePool()
    {
        QFrame frame;
        frame.resize(StaffSize);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        report(QStringLiteral("bare frame, press handled"), pressHandled(&frame, PressAt));

        for (const QMMusic::FinderInstrument& finder : QMMusic::finderInstruments()) {
            const auto staff = shownStaff(finder);
            QVERIFY(staff);
            const std::vector<double> times = pressToPlay(staff.get(), PressAt);
            QCOMPARE(int(times.size()), Rounds);
            report(QStringLiteral("%1 staff, press to the pool's play call").arg(finder.name), times);
        }
    }

    void fullRepaint()
    {
        QFrame frame;
        frame.resize(StaffSize);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        report(QStringLiteral("bare frame, one paint"), repaints(&frame));

        for (const QMMusic::FinderInstrument& finder : QMMusic::finderInstruments()) {
            const auto staff = shownStaff(finder);
            QVERIFY(staff);
            staff->slotSetSharp();
            staff->slotShowNote(QStringLiteral("E4"), 1);
            report(QStringLiteral("%1 staff, one paint with a note").arg(finder.name), repaints(staff.get()));
        }
    }
};

STRUMBRELLA_TEST_MAIN(BenchStaff)
#include "bench_Staff.moc"
