/*
 * Builds any of the finder boards behind one common interface and gives the tests their means to
 * show, click and compare them. A test makes a board by name, brings it to a width, and then
 * either presses it and checks note, highlight and sample, or compares two pictures of it column
 * by column.
 */
#include "BoardProbe.h"

#include <QMMusic/finders/BalalaikaBoard.h>
#include <QMMusic/finders/BanjoBoard.h>
#include <QMMusic/finders/BassBoard.h>
#include <QMMusic/finders/MandolinBoard.h>
#include <QMMusic/finders/UkuleleBoard.h>
#include <QMMusic/finders/ViolinBoard.h>

#include <PoolPathRecorder.h>

#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace BoardTests {

namespace {

// The host is the board's parent and deletes it. Moving the host's pointer into the result leaves
// the board where it is, so the plain pointer stays valid as long as the result lives.
template <typename Board>
HostedBoard hosted()
{
    auto host = std::make_unique<QWidget>();
    auto* board = new Probe<Board>(host.get());
    return HostedBoard(std::move(host), board);
}

}  // namespace

HostedBoard makeBoard(const QString& name)
{
    if (name == QLatin1String("Guitar"))
        return hosted<QMMusic::GuitarBoard>();
    if (name == QLatin1String("Ukulele"))
        return hosted<QMMusic::UkuleleBoard>();
    if (name == QLatin1String("Violin"))
        return hosted<QMMusic::ViolinBoard>();
    if (name == QLatin1String("Bass"))
        return hosted<QMMusic::BassBoard>();
    if (name == QLatin1String("Balalaika"))
        return hosted<QMMusic::BalalaikaBoard>();
    if (name == QLatin1String("Banjo"))
        return hosted<QMMusic::BanjoBoard>();
    if (name == QLatin1String("Mandolin"))
        return hosted<QMMusic::MandolinBoard>();
    // Any name not matched above ends here, so a misspelt one gives a piano.
    return hosted<QMMusic::PianoBoard>();
}

QStringList fingerboardNames()
{
    return {QStringLiteral("Guitar"),    QStringLiteral("Ukulele"), QStringLiteral("Violin"),  QStringLiteral("Bass"),
            QStringLiteral("Balalaika"), QStringLiteral("Banjo"),   QStringLiteral("Mandolin")};
}

void resizeUnseen(QWidget* board, int width)
{
    QWidget* host = board->parentWidget();
    // With this attribute Qt treats the host as shown without a window appearing, so the resizes
    // below take effect at once.
    host->setAttribute(Qt::WA_DontShowOnScreen);
    host->show();
    host->resize(width, width / 2);
    board->resize(width, board->height());
}

bool showAtWidth(BoardProbe& board, int width)
{
    QWidget* widget = board.widget();
    QWidget* host = widget->parentWidget();
    // Room for the board at any height its width gives it.
    host->resize(width, width / 2);
    widget->resize(width, widget->height());
    host->show();
    return QTest::qWaitForWindowExposed(host);
}

void press(BoardProbe& board, const QPoint& pixel)
{
    QTest::mouseClick(board.widget(), Qt::LeftButton, Qt::NoModifier, pixel);
}

// Resolved against the working directory, so the expected path depends on where the test is
// started.
QString absoluteSamplePath(const QString& fileName)
{
    return QFileInfo(QStringLiteral("Resources/") + fileName).absoluteFilePath();
}

// A column next to the last run extends it, any other opens a new one: false, true, true, false,
// true gives [1, 2] and [4, 4].
QVector<QPair<int, int>> columnRuns(const QVector<bool>& columns)
{
    QVector<QPair<int, int>> runs;
    for (int x = 0; x < columns.size(); ++x) {
        if (!columns.at(x))
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

QVector<QPair<int, int>> differingColumns(const QImage& a, const QImage& b)
{
    // One 32-bit format for both lets pixels be compared as whole values. The loops run over the
    // first picture's size, so the second must match it.
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    QVector<bool> differs(first.width(), false);
    for (int y = 0; y < first.height(); ++y) {
        const auto* one = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* other = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x)
            differs[x] = differs[x] || one[x] != other[x];
    }
    return columnRuns(differs);
}

void verifyPress(BoardProbe& board, const QPoint& pixel, const QString& note, int accidental,
                 const QString& highlighted, const QString& sample)
{
    // The spy and the recorder must be listening before the press. A failed comparison leaves only
    // this function, and the calling test carries on.
    QSignalSpy announced(board.widget(), SIGNAL(noteChanged(QString, int)));
    TestSupport::PoolPathRecorder pool;

    press(board, pixel);

    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().at(0).toString(), note);
    QCOMPARE(announced.first().at(1).toInt(), accidental);
    QCOMPARE(board.currentNote(), highlighted);
    QCOMPARE(pool.paths(), QStringList(absoluteSamplePath(sample)));
}

}  // namespace BoardTests
