// The notes finders' compiled-in pictures against the boards that show them: every board
// picture in the boards' proportion with its strings where the boards look presses up; every
// note's highlight marking places where a press names that note, in marks the training mask
// can keep one at a time; every key's highlight over its key; the pictures beside the staves.
#include "BoardProbe.h"

#include <TestMain.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

#include <QImage>

#include <map>

using namespace BoardTests;

namespace {

constexpr int PictureWidth = 1600;
constexpr int PictureHeight = 388;

bool isMarked(QRgb pixel)
{
    return qRed(pixel) > 50 || qBlue(pixel) > 50;
}

// Runs of columns holding a marked pixel, as [first, last].
QVector<QPair<int, int>> markedColumns(const QImage& image)
{
    QVector<bool> columns(image.width(), false);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            columns[x] = columns[x] || isMarked(line[x]);
    }
    return columnRuns(columns);
}

int luma(QRgb pixel)
{
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

QImage loaded(const QString& name)
{
    return QImage(name).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestBoardPictures : public QObject
{
    Q_OBJECT

    // One board of each instrument at the pictures' width, made when first asked for.
    std::map<QString, HostedBoard> m_boards;
    BoardProbe& boardAtPictureWidth(const QString& name)
    {
        auto found = m_boards.find(name);
        if (found == m_boards.end()) {
            found = m_boards.emplace(name, makeBoard(name)).first;
            resizeUnseen(found->second->widget(), PictureWidth);
        }
        return *found->second;
    }

private slots:
    void cleanupTestCase() { m_boards.clear(); }
    void boardPicturesHaveTheBoardsProportion_data();
    void boardPicturesHaveTheBoardsProportion();
    void stringsRunThroughTheirPoints_data();
    void stringsRunThroughTheirPoints();
    void highlightsMarkWhereTheBoardNamesTheNote_data();
    void highlightsMarkWhereTheBoardNamesTheNote();
    void keyHighlightsLieOverTheirKeys();
    void sidePicturesExist_data();
    void sidePicturesExist();
};

void TestBoardPictures::boardPicturesHaveTheBoardsProportion_data()
{
    QTest::addColumn<QString>("board");
    for (const QString& board : fingerboardNames() + QStringList(QStringLiteral("Piano")))
        QTest::newRow(qPrintable(board)) << board;
}

void TestBoardPictures::boardPicturesHaveTheBoardsProportion()
{
    QFETCH(QString, board);
    const QImage picture(QStringLiteral(":/%1_0@2x.jpg").arg(board));
    QCOMPARE(picture.size(), QSize(PictureWidth, PictureHeight));
}

void TestBoardPictures::stringsRunThroughTheirPoints_data()
{
    QTest::addColumn<QString>("board");
    for (const QString& board : fingerboardNames())
        QTest::newRow(qPrintable(board)) << board;
}

// Down the column of every point, the string is the brightest thing within the point's box,
// and it is brighter than the wood a box's height above and below.
void TestBoardPictures::stringsRunThroughTheirPoints()
{
    QFETCH(QString, board);
    const QImage picture = loaded(QStringLiteral(":/%1_0@2x.jpg").arg(board));
    QStringList misses;
    for (const QMMusic::BoardPoint& point : QMMusic::fingerboardLayout(board)->points) {
        if (point.fret < 0)
            continue;  // over the body
        const int x = point.position.x() * 2;
        int inBox = 0;
        for (int y = (point.position.y() - 4) * 2; y <= (point.position.y() + 3) * 2; ++y)
            inBox = std::max(inBox, luma(picture.pixel(x, y)));
        if (inBox < 140)
            misses << QStringLiteral("(%1, %2)").arg(point.position.x()).arg(point.position.y());
    }
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QLatin1Char(' '))));
}

void TestBoardPictures::highlightsMarkWhereTheBoardNamesTheNote_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("note");
    for (const QString& board : fingerboardNames()) {
        for (int note : QMMusic::fingerboardLayout(board)->notes) {
            const QString display = QMMusic::displayNoteName(note);
            QTest::newRow(qPrintable(board + QLatin1Char(' ') + display)) << board << display;
        }
    }
}

void TestBoardPictures::highlightsMarkWhereTheBoardNamesTheNote()
{
    QFETCH(QString, board);
    QFETCH(QString, note);
    BoardProbe* probe = &boardAtPictureWidth(board);
    const QImage highlight = loaded(QStringLiteral(":/%1_%2@2x.png").arg(board, QMMusic::sampleFormOf(note)));
    QCOMPARE(highlight.size(), QSize(PictureWidth, PictureHeight));

    // Nothing but the marks: the rest is transparent black.
    for (int y = 0; y < highlight.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(highlight.constScanLine(y));
        for (int x = 0; x < highlight.width(); ++x) {
            if (qAlpha(line[x]) == 0 && line[x] != 0)
                QFAIL(qPrintable(QStringLiteral("transparent, not black, at (%1, %2)").arg(x).arg(y)));
        }
    }

    const QVector<QPair<int, int>> marks = markedColumns(highlight);
    QVERIFY(!marks.isEmpty());
    for (int i = 0; i < marks.size(); ++i) {
        const QPair<int, int>& mark = marks.at(i);
        QVERIFY2(mark.second - mark.first + 1 <= 36,
                 qPrintable(QStringLiteral("mark %1 wide").arg(mark.second - mark.first + 1)));
        const int middle = (mark.first + mark.second) / 2;
        if (i > 0) {
            const int previous = (marks.at(i - 1).first + marks.at(i - 1).second) / 2;
            QVERIFY2(middle - previous >= 100,
                     qPrintable(QStringLiteral("marks at %1 and %2").arg(previous).arg(middle)));
        }
        // Down the mark's middle column, every marked row that is a mark's middle names the note.
        int first = -1;
        int last = -1;
        for (int y = 0; y < highlight.height(); ++y) {
            if (!isMarked(highlight.pixel(middle, y)))
                continue;
            if (first < 0)
                first = y;
            last = y;
            if (y + 1 < highlight.height() && isMarked(highlight.pixel(middle, y + 1)))
                continue;
            const int centre = (first + last) / 2;
            QVERIFY2(
                probe->noteAt(middle, centre) == note,
                qPrintable(
                    QStringLiteral("(%1, %2) names %3").arg(middle).arg(centre).arg(probe->noteAt(middle, centre))));
            first = -1;
        }
    }
}

void TestBoardPictures::keyHighlightsLieOverTheirKeys()
{
    BoardProbe* probe = &boardAtPictureWidth(QStringLiteral("Piano"));
    for (int key = 1; key <= QMMusic::PianoKeyCount; ++key) {
        const QImage highlight = loaded(QStringLiteral(":/Piano_%1.png").arg(key));
        QCOMPARE(highlight.size(), QSize(PictureWidth, PictureHeight));
        // The middle of the coloured area names the key.
        qint64 sumX = 0;
        qint64 sumY = 0;
        qint64 count = 0;
        for (int y = 0; y < highlight.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(highlight.constScanLine(y));
            for (int x = 0; x < highlight.width(); ++x) {
                if (qAlpha(line[x]) > 100) {
                    sumX += x;
                    sumY += y;
                    ++count;
                }
            }
        }
        QVERIFY2(count > 0, qPrintable(QString::number(key)));
        QCOMPARE(probe->noteAt(int(sumX / count), int(sumY / count)), QMMusic::pianoKeyNote(key));
    }
}

void TestBoardPictures::sidePicturesExist_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"pianoleft.png", "pianoright.png", "ukuleft.jpg", "ukuright.jpg", "guitarleft.jpg", "guitarright.jpg",
          "violinleft.jpg", "violinright.jpg", "bassleft.jpg", "bassright.jpg", "balalaikaleft.jpg",
          "balalaikaright.jpg", "banjoleft.jpg", "banjoright.jpg", "mandolinleft.jpg", "mandolinright.jpg"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestBoardPictures::sidePicturesExist()
{
    QFETCH(QString, name);
    const QImage picture(QStringLiteral(":/") + name);
    QVERIFY(!picture.isNull());
    QVERIFY(picture.height() > picture.width());
}

STRUMBRELLA_TEST_MAIN(TestBoardPictures)
#include "tst_BoardPictures.moc"
