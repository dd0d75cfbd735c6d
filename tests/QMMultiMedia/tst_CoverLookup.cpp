/*
 * Checks how file names are sorted into media types and how ID3Info finds a cover picture for a
 * song. The cover tests fill a temporary folder with small one-colour pictures, broken pictures,
 * text files or subfolders, then build an ID3Info for a song path in that folder. The colour of
 * the resulting cover tells which entry was chosen.
 */
#include <QMMultiMedia/ID3Info.h>
#include <QMMultiMedia/MediaFileType.h>

#include <TestMain.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using QMMultiMedia::ID3Info;

namespace {

// A folder entry: a picture of one colour, a broken picture, or a plain file.
struct Entry
{
    QString name;
    QString kind;  // "picture", "broken", "text", "folder"
    QColor colour;
};

// Creates one entry and returns false if that fails. A kind other than "folder", "picture" or
// "broken" gives a plain text file.
bool makeEntry(const QDir& folder, const Entry& entry)
{
    const QString path = folder.filePath(entry.name);
    if (entry.kind == "folder")
        return folder.mkdir(entry.name);
    if (entry.kind == "picture") {
        QImage picture(6, 6, QImage::Format_RGB32);
        picture.fill(entry.colour);
        // The extension may not name the format (a picture saved as ".txt").
        return picture.save(path, "PNG");
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(entry.kind == "broken" ? "not a picture" : "text") > 0;
}

}  // namespace

// QFETCH and addColumn carry values in QVariant, which must know the type. Entry itself is not
// registered, so the list type is declared here, outside the unnamed namespace as the macro
// requires.
Q_DECLARE_METATYPE(QList<Entry>)

class CoverLookupTest : public QObject
{
    Q_OBJECT

private slots:
    void mediaTypeFollowsTheExtension_data();
    void mediaTypeFollowsTheExtension();
    void coverIsTheFirstPictureThatLoads_data();
    void coverIsTheFirstPictureThatLoads();
    void copiesKeepFileAndCover();
};

void CoverLookupTest::mediaTypeFollowsTheExtension_data()
{
    QTest::addColumn<QString>("name");
    // The numbers are the return values of mediaFileType: 0 is audio, 1 video and 2 a picture,
    // while for 4 all three is...File helpers must return false.
    QTest::addColumn<int>("type");
    QTest::newRow("upper-case audio") << "Song.MP3" << 0;
    QTest::newRow("mixed-case video") << "clip.Mp4" << 1;
    QTest::newRow("upper-case picture") << "cover.JPEG" << 2;
    QTest::newRow("text") << "notes.txt" << 4;
    QTest::newRow("no extension") << "README" << 4;
    QTest::newRow("tif") << "scan.tif" << 2;
    QTest::newRow("tiff") << "scan.tiff" << 2;
    QTest::newRow("mpeg is not listed") << "film.mpeg" << 4;
    QTest::newRow("aiff") << "take.aiff" << 0;
    QTest::newRow("3gp video, 3ga audio") << "memo.3gp" << 1;
    QTest::newRow("3ga audio") << "memo.3ga" << 0;
    // Only the last part of the path counts. Taking everything after the last dot of the whole
    // string would give "mp3/readme".
    QTest::newRow("extension only in the folder") << "/music.mp3/readme" << 4;
    QTest::newRow("empty") << "" << 4;
}

void CoverLookupTest::mediaTypeFollowsTheExtension()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QCOMPARE(QMMultiMedia::mediaFileType(name), type);
    QCOMPARE(QMMultiMedia::isAudioFile(name), type == 0);
    QCOMPARE(QMMultiMedia::isVideoFile(name), type == 1);
    QCOMPARE(QMMultiMedia::isImageFile(name), type == 2);
}

void CoverLookupTest::coverIsTheFirstPictureThatLoads_data()
{
    // The colours are clearly different, so a single pixel is enough to tell which file supplied
    // the cover.
    const QColor red(220, 20, 20), green(20, 200, 40), blue(30, 40, 210);
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QColor>("expected");  // invalid: the default cover
    // The listing goes by name and not by creation: b.png is written first, yet a.jpg supplies the
    // cover, so green is expected.
    QTest::newRow("first in the listing wins")
        << QList<Entry>{{"b.png", "picture", red}, {"a.jpg", "picture", green}} << green;
    QTest::newRow("broken picture skipped")
        << QList<Entry>{{"a.png", "broken", {}}, {"b.png", "picture", red}} << red;
    QTest::newRow("upper-case extension")
        << QList<Entry>{{"Folder.PNG", "picture", blue}, {"z.png", "picture", red}} << blue;
    // The text-named file holds a valid picture and sorts first, so blue shows that the name is
    // checked before the content is tried.
    QTest::newRow("picture without a picture's name ignored")
        << QList<Entry>{{"a cover.txt", "picture", green}, {"z.bmp", "picture", blue}} << blue;
    // Two candidates fail in different ways, a.png as a folder and b.gif as unreadable data, and
    // the search has to go on to c.png.
    QTest::newRow("folder named like a picture ignored")
        << QList<Entry>{{"a.png", "folder", {}}, {"b.gif", "broken", {}}, {"c.png", "picture", red}} << red;
    QTest::newRow("no picture") << QList<Entry>{{"notes.txt", "text", {}}} << QColor();
    QTest::newRow("only broken pictures") << QList<Entry>{{"a.jpg", "broken", {}}} << QColor();
}

void CoverLookupTest::coverIsTheFirstPictureThatLoads()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QColor, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const Entry& entry : entries)
        QVERIFY(makeEntry(QDir(dir.path()), entry));
    const QString song = dir.filePath("song.mp3");  // need not exist

    const ID3Info info(song);
    QCOMPARE(info.fileName(), song);
    const QImage cover = info.coverPicture().toImage();
    // A cover exists even when the folder offers no usable picture, because the default one takes
    // its place.
    QVERIFY(!cover.isNull());
    if (expected.isValid()) {
        QCOMPARE(cover.size(), QSize(6, 6));
        // The exact comparison works because makeEntry saves as PNG, which is lossless, whatever
        // the extension says.
        QCOMPARE(cover.pixelColor(3, 3), expected);
    } else {
        QCOMPARE(cover, ID3Info::defaultCover().toImage());
    }
}

void CoverLookupTest::copiesKeepFileAndCover()
{
    QTemporaryDir dir;
    QVERIFY(makeEntry(QDir(dir.path()), {"front.png", "picture", QColor(1, 2, 3)}));
    // The track is never created; its path is enough to locate the folder with front.png.
    const ID3Info original(dir.filePath("track.wav"));
    const ID3Info copy(original);
    QCOMPARE(copy.fileName(), original.fileName());
    QCOMPARE(copy.coverPicture().toImage().pixelColor(0, 0), QColor(1, 2, 3));
}

STRUMBRELLA_TEST_MAIN(CoverLookupTest)
#include "tst_CoverLookup.moc"
