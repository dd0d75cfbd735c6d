// What the staff note picker costs the player, next to a bare frame of the same size in the
// same run: from a press on the staff to the sample handed to the pool, and one full repaint
// of a staff 1000 pixels high with its lines, clefs and a note. Prints medians of many rounds.
#include "BenchTiming.h"
#include "StaffSetup.h"

#include <TestMain.h>

#include <QMMusic/finders/FinderInstrument.h>
#include <QMMusic/finders/NotesWidget.h>

#include <QFrame>

using namespace BenchTiming;
using StaffTests::layOutAs;

namespace {

const QSize StaffSize(400, 1000);
// The ledger line of C4 on the default staff, 1000 pixels high.
const QPoint PressAt(200, 558);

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
            QMMusic::NotesWidget staff(nullptr);
            layOutAs(&staff, finder);
            staff.resize(StaffSize);
            staff.show();
            QVERIFY(QTest::qWaitForWindowExposed(&staff));
            const std::vector<double> times = pressToPlay(&staff, PressAt);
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
            QMMusic::NotesWidget staff(nullptr);
            layOutAs(&staff, finder);
            staff.resize(StaffSize);
            staff.show();
            QVERIFY(QTest::qWaitForWindowExposed(&staff));
            staff.slotSetSharp();
            staff.slotShowNote(QStringLiteral("E4"), 1);
            report(QStringLiteral("%1 staff, one paint with a note").arg(finder.name), repaints(&staff));
        }
    }
};

STRUMBRELLA_TEST_MAIN(BenchStaff)
#include "bench_Staff.moc"
