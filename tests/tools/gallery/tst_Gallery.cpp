// Every window the gallery lists renders to a picture that shows something. The list is long,
// so CTest runs it in parts: STRUMBRELLA_GALLERY_SHARD=I/N checks every N-th window from the I-th.

#include "TestMain.h"

#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>
#include <functional>

namespace {

// An empty window with a frame has none outside its two colours; every window worth looking at
// has several per cent (the sparest, a settings page, about 3.5).
constexpr double MinimumShareBeyondTwoColours = 0.01;

QString galleryOutput(const QStringList& arguments, int timeoutMilliseconds)
{
    QProcess gallery;
    gallery.start(TestSupport::buildPath(QStringLiteral(GALLERY_PATH)), arguments);
    if (!gallery.waitForFinished(timeoutMilliseconds) || gallery.exitCode() != 0)
        return {};
    return QString::fromUtf8(gallery.readAllStandardOutput());
}

// A blank or failed render is one flat colour; a window shows text, frames and pictures.
int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    const int step = qMax(1, qMin(image.width(), image.height()) / 64);
    for (int y = 0; y < image.height(); y += step) {
        for (int x = 0; x < image.width(); x += step)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

// The share of the pixels in colours other than the two most frequent ones. A window left empty
// is one colour, or one colour inside a frame of another, and has none; anything a reviewer can
// judge (text, pictures, controls) brings colours of its own.
double shareBeyondTwoColours(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            ++counts[line[x]];
    }
    QVector<int> sizes = QVector<int>::fromList(counts.values());
    std::sort(sizes.begin(), sizes.end(), std::greater<int>());
    const int total = pixels.width() * pixels.height();
    int twoMost = 0;
    for (int i = 0; i < qMin(2, sizes.size()); ++i)
        twoMost += sizes.at(i);
    return total > 0 ? double(total - twoMost) / total : 0.0;
}

// The part of the list this run checks, as the gallery's --shard takes it; empty for all of it.
QString shard()
{
    return qEnvironmentVariable("STRUMBRELLA_GALLERY_SHARD");
}

// Whether the window at <place> in the list belongs to this run's part.
bool inShard(int place)
{
    const QStringList parts = shard().split(QLatin1Char('/'));
    if (parts.size() != 2)
        return true;
    return place % parts.at(1).toInt() == parts.at(0).toInt();
}

}  // namespace

class TestGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_listed = galleryOutput({QStringLiteral("--list")}, 30000).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!m_listed.isEmpty());
        QStringList arguments{QStringLiteral("--shot-all"), m_folder.path()};
        if (!shard().isEmpty())
            arguments << QStringLiteral("--shard") << shard();
        const QString rendered = galleryOutput(arguments, 540000);
        for (const QString& line : rendered.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() == 2)
                m_pictures.insert(fields.at(0), fields.at(1));
        }
    }

    void everyListedWindowRenders_data()
    {
        QTest::addColumn<QString>("invocation");
        for (int place = 0; place < m_listed.size(); ++place) {
            if (inShard(place))
                QTest::newRow(qPrintable(m_listed.at(place))) << m_listed.at(place);
        }
    }

    void everyListedWindowRenders()
    {
        QFETCH(QString, invocation);
        QVERIFY2(m_pictures.contains(invocation), "no picture was rendered");
        const QImage picture(m_pictures.value(invocation));
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() >= 50 && picture.height() >= 30);
        QVERIFY2(distinctColours(picture) >= 4, "the picture is blank");
        const double beyondTwo = shareBeyondTwoColours(picture);
        QVERIFY2(beyondTwo >= MinimumShareBeyondTwoColours,
                 qPrintable(QStringLiteral("%1% of the picture lies outside its two main colours: it shows nothing")
                                .arg(beyondTwo * 100, 0, 'f', 3)));
    }

    // The viewer given a picture that does not exist is an empty grey window in a frame: the
    // check above must take it for what it is.
    void emptyWindowCountsAsShowingNothing()
    {
        const QString path = m_folder.filePath(QStringLiteral("empty-viewer.png"));
        QProcess gallery;
        gallery.start(TestSupport::buildPath(QStringLiteral(GALLERY_PATH)), {QStringLiteral("viewer"), m_folder.filePath(QStringLiteral("none.jpg")),
                                                     QStringLiteral("--shot"), path});
        QVERIFY(gallery.waitForFinished(30000));
        QCOMPARE(gallery.exitCode(), 0);
        const QImage picture(path);
        QVERIFY(!picture.isNull());
        QVERIFY(shareBeyondTwoColours(picture) < MinimumShareBeyondTwoColours);
    }

    void unknownNameIsRefused()
    {
        QProcess gallery;
        gallery.start(TestSupport::buildPath(QStringLiteral(GALLERY_PATH)), {QStringLiteral("no-such-window"), QStringLiteral("--shot"),
                                                     m_folder.filePath(QStringLiteral("none.png"))});
        QVERIFY(gallery.waitForFinished(30000));
        QVERIFY(gallery.exitCode() != 0);
        QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("none.png"))));
    }

private:
    QTemporaryDir m_folder;
    QStringList m_listed;
    QMap<QString, QString> m_pictures;
};

STRUMBRELLA_TEST_MAIN(TestGallery)
#include "tst_Gallery.moc"
