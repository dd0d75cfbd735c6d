// What a board costs the player, next to a bare frame of the same size in the same run: from
// a mouse press to the sample handed to the pool, and one paint of a board in training, which
// loads the highlight, masks it and scales it. Prints medians of many rounds.
#include "BenchTiming.h"
#include "BoardProbe.h"

#include <TestMain.h>

#include <QFrame>

using namespace BenchTiming;
using namespace BoardTests;

namespace {

constexpr int Width = 1600;

}  // namespace

class BenchBoards : public QObject
{
    Q_OBJECT

private slots:
    void pressToThePool();
    void paintInTraining();
};

void BenchBoards::pressToThePool()
{
    QFrame frame;
    frame.resize(Width, Width * 194 / 800);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    report(QStringLiteral("bare frame, press handled"), pressHandled(&frame, QPoint(400, 178)));

    const struct
    {
        const char* board;
        QPoint at;
    } presses[] = {{"Ukulele", QPoint(400, 178)}, {"Guitar", QPoint(364, 272)}, {"Piano", QPoint(720, 240)}};
    for (const auto& press : presses) {
        const auto probe = makeBoard(QLatin1String(press.board));
        QVERIFY(showAtWidth(*probe, Width));
        const std::vector<double> times = pressToPlay(probe->widget(), press.at);
        QCOMPARE(int(times.size()), Rounds);
        report(QStringLiteral("%1 board, press to the pool's play call").arg(QLatin1String(press.board)), times);
    }
}

void BenchBoards::paintInTraining()
{
    QFrame frame;
    frame.resize(Width, Width * 194 / 800);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    report(QStringLiteral("bare frame, one paint"), repaints(&frame));

    for (const char* board : {"Ukulele", "Guitar"}) {
        const auto probe = makeBoard(QLatin1String(board));
        QVERIFY(showAtWidth(*probe, Width));
        probe->setNote(QStringLiteral("A4"), 0);
        report(QStringLiteral("%1 board, one paint in find mode").arg(QLatin1String(board)), repaints(probe->widget()));
        probe->setInTraining(true);
        report(QStringLiteral("%1 board, one paint in training").arg(QLatin1String(board)), repaints(probe->widget()));
    }
    const auto piano = makeBoard(QStringLiteral("Piano"));
    QVERIFY(showAtWidth(*piano, Width));
    piano->setNote(QStringLiteral("C4"), 0);
    report(QStringLiteral("Piano board, one paint"), repaints(piano->widget()));
}

STRUMBRELLA_TEST_MAIN(BenchBoards)
#include "bench_Boards.moc"
