#include "BoardProbe.h"

#include <QMMusic/finders/BalalaikaBoard.h>
#include <QMMusic/finders/BanjoBoard.h>
#include <QMMusic/finders/BassBoard.h>
#include <QMMusic/finders/MandolinBoard.h>
#include <QMMusic/finders/UkuleleBoard.h>
#include <QMMusic/finders/ViolinBoard.h>

#include <QFileInfo>
#include <QImage>
#include <QtTest>

namespace BoardTests {

std::unique_ptr<BoardProbe> makeBoard(const QString& name)
{
    if (name == QLatin1String("Guitar"))
        return std::make_unique<Probe<QMMusic::GuitarBoard>>();
    if (name == QLatin1String("Ukulele"))
        return std::make_unique<Probe<QMMusic::UkuleleBoard>>();
    if (name == QLatin1String("Violin"))
        return std::make_unique<Probe<QMMusic::ViolinBoard>>();
    if (name == QLatin1String("Bass"))
        return std::make_unique<Probe<QMMusic::BassBoard>>();
    if (name == QLatin1String("Balalaika"))
        return std::make_unique<Probe<QMMusic::BalalaikaBoard>>();
    if (name == QLatin1String("Banjo"))
        return std::make_unique<Probe<QMMusic::BanjoBoard>>();
    if (name == QLatin1String("Mandolin"))
        return std::make_unique<Probe<QMMusic::MandolinBoard>>();
    if (name == QLatin1String("Piano"))
        return std::make_unique<Probe<QMMusic::PianoBoard>>();
    return nullptr;
}

QStringList fingerboardNames()
{
    return {QStringLiteral("Guitar"), QStringLiteral("Ukulele"), QStringLiteral("Violin"), QStringLiteral("Bass"),
            QStringLiteral("Balalaika"), QStringLiteral("Banjo"), QStringLiteral("Mandolin")};
}

bool showAtWidth(BoardProbe& board, int width)
{
    QWidget* widget = board.widget();
    widget->resize(width, widget->height());
    widget->show();
    return QTest::qWaitForWindowExposed(widget);
}

void press(BoardProbe& board, const QPoint& pixel)
{
    QTest::mouseClick(board.widget(), Qt::LeftButton, Qt::NoModifier, pixel);
}

QString absoluteSamplePath(const QString& fileName)
{
    return QFileInfo(QStringLiteral("Resources/") + fileName).absoluteFilePath();
}

QVector<QPair<int, int>> differingColumns(const QImage& a, const QImage& b)
{
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    QVector<QPair<int, int>> runs;
    for (int x = 0; x < first.width(); ++x) {
        bool differs = false;
        for (int y = 0; y < first.height() && !differs; ++y)
            differs = first.pixel(x, y) != second.pixel(x, y);
        if (!differs)
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

}  // namespace BoardTests
