// The compiled-in pictures and the introduction slides: every picture a chord view asks for
// exists for every chord of every page, the interface pictures have the sizes their widgets
// and style-sheet rules stretch them over, and the pictures the program must not hold are absent.
#include <TestMain.h>

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/PianoKeyboardLayout.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QSet>

#include <algorithm>

namespace {

const QString kChordFolder = QStringLiteral(":/libs/cpp/QMMusic/_resources/imgs/Chords/");

QStringList missing(const QStringList& names, const QString& folder)
{
    QStringList absent;
    for (const QString& name : names) {
        if (!QFile::exists(folder + name))
            absent.append(name);
    }
    return absent;
}

bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
}

bool isColoured(QRgb pixel)
{
    const QColor colour = QColor::fromRgb(pixel);
    return colour.hsvSaturation() > 80 && colour.value() > 80;
}

// Coloured stretches along one row, each ended by a key outline or an unmarked key.
int colouredRuns(const QImage& image, int y)
{
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool coloured = isColoured(image.pixel(x, y));
        if (coloured && !inRun)
            ++runs;
        inRun = coloured;
    }
    return runs;
}

bool isBlackKey(int key)
{
    const int pitchClass = key % 12;
    return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
}

int pressedWhiteKeys(const QVector<int>& flags)
{
    int count = 0;
    for (int key = 0; key < flags.size(); ++key)
        count += flags.at(key) == 0 && !isBlackKey(key) ? 1 : 0;
    return count;
}

}  // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void everyChordFindsItsPictures_data();
    void everyChordFindsItsPictures();
    void chordFolderHoldsExactlyTheTablesPictures();
    void chordPicturesHaveTheirViewsSizes();
    void keyboardPicturesKeepTheNameBandClearAndMarkTheChord();
    void picturesOfDifferentChordsDiffer();
    void neckPhotosMarkOpenAndMutedStrings_data();
    void neckPhotosMarkOpenAndMutedStrings();
    void interfacePicturesFitTheirWidgets_data();
    void interfacePicturesFitTheirWidgets();
    void loadingAnimationMoves();
    void picturesTheProgramMustNotHoldAreAbsent_data();
    void picturesTheProgramMustNotHoldAreAbsent();
    void slidesExistForEveryLanguage_data();
    void slidesExistForEveryLanguage();
    void slidesAreWrittenInTheirLanguage();
};

void TestPictures::everyChordFindsItsPictures_data()
{
    QTest::addColumn<QString>("instrument");
    for (const QMMusic::ChordInstrument& instrument : QMMusic::chordInstruments())
        QTest::newRow(qPrintable(instrument.name)) << instrument.name;
}

// Photo for every page; for the piano also the keyboard pictures of the standard and tab views.
// The open-position bass has none, so its photo view stays empty.
void TestPictures::everyChordFindsItsPictures()
{
    QFETCH(QString, instrument);
    const QMMusic::ChordInstrument* data = QMMusic::chordInstrument(instrument);
    QVERIFY(data);
    QCOMPARE(data->chords.size(), QMMusic::ChordCount);
    QStringList absent;
    QStringList present;
    for (const QVector<int>& values : data->chords) {
        const QStringList names = QMMusic::chordPictureFileNames(instrument, values);
        QCOMPARE(names.size(), data->isPiano() ? 3 : 1);
        absent += missing(names, kChordFolder);
        for (const QString& name : names) {
            if (QFile::exists(kChordFolder + name))
                present.append(name);
        }
    }
    if (data->hasPictures)
        QVERIFY2(absent.isEmpty(), qPrintable(absent.join(QLatin1Char(' '))));
    else
        QVERIFY2(present.isEmpty(), qPrintable(present.join(QLatin1Char(' '))));
}

void TestPictures::chordFolderHoldsExactlyTheTablesPictures()
{
    QSet<QString> expected;
    for (const QMMusic::ChordInstrument& instrument : QMMusic::chordInstruments()) {
        for (const QString& name : QMMusic::chordTablePictureFileNames(instrument))
            expected.insert(name);
    }
    const QStringList held = QDir(kChordFolder).entryList(QDir::Files);
    const QSet<QString> heldSet(held.cbegin(), held.cend());
    QCOMPARE(heldSet.size(), held.size());
    QCOMPARE(heldSet - expected, QSet<QString>());
    QCOMPARE(expected - heldSet, QSet<QString>());
    // One picture per code the corrected tables produce.
    QCOMPARE(held.size(), 939);
    QVERIFY(held.filter(QRegularExpression(QStringLiteral("^bass_"))).isEmpty());
}

// Photos are square for the fretted necks and 4:3 for the piano; the keyboard pictures are
// landscape like the standard and tab views they fill.
void TestPictures::chordPicturesHaveTheirViewsSizes()
{
    const QStringList held = QDir(kChordFolder).entryList(QDir::Files);
    QVERIFY(!held.isEmpty());
    for (const QString& name : held) {
        QSize expected(420, 420);
        if (name.startsWith(QLatin1String("piano_")))
            expected = QSize(480, 360);
        else if (name.startsWith(QLatin1String("a_")) || name.startsWith(QLatin1String("b_")))
            expected = QSize(500, 232);
        QImageReader reader(kChordFolder + name);
        QVERIFY2(reader.canRead(), qPrintable(name));
        QVERIFY2(reader.size() == expected, qPrintable(name));
        const QString suffix = name.section(QLatin1Char('.'), -1);
        QCOMPARE(suffix, name.startsWith(QLatin1String("a_")) || name.startsWith(QLatin1String("b_"))
                             ? QStringLiteral("png")
                             : QStringLiteral("jpg"));
    }
}

// The piano's standard and tab views write the chord name over the top of their picture in a
// font of a seventh of the view's height plus 7 pixels; that band must hold no keys. Below it,
// the standard view's picture marks exactly the pressed white keys of a chord with that code,
// and the tab view's picture leaves the row under its keys to the names the view writes.
void TestPictures::keyboardPicturesKeepTheNameBandClearAndMarkTheChord()
{
    const QMMusic::ChordInstrument* piano = QMMusic::chordInstrument(QStringLiteral("piano"));
    QVERIFY(piano);
    QHash<QString, QSet<int>> whiteCountsByCode;
    for (const QVector<int>& flags : piano->chords)
        whiteCountsByCode[QMMusic::pianoKeyCode(flags)].insert(pressedWhiteKeys(flags));
    for (const QString& name : QDir(kChordFolder).entryList({QStringLiteral("a_*"), QStringLiteral("b_*")})) {
        const QImage image = QImage(kChordFolder + name).convertToFormat(QImage::Format_RGB32);
        // At the smallest useful view (130 high) the name takes 130 / 7 + 7 = 25 pixels of it.
        const int band = image.height() * 25 / 130 + 2;
        for (int y = 0; y < band; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            const auto* end = line + image.width();
            QVERIFY2(std::all_of(line, end, isWhite), qPrintable(QStringLiteral("%1 in row %2").arg(name).arg(y)));
        }
        // One tab picture serves chords that spell its keys differently, so it names none: the
        // row under its keys stays white for the names the view writes.
        if (name.startsWith(QLatin1String("b_"))) {
            for (int y = int(QMMusic::PianoKeyboardLayout::keyNameRow().top()); y < image.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                QVERIFY2(std::all_of(line, line + image.width(), isWhite),
                         qPrintable(QStringLiteral("%1 in row %2").arg(name).arg(y)));
            }
        }
        if (name.startsWith(QLatin1String("a_"))) {
            const QString code = name.mid(2, 12);
            const int marked = colouredRuns(image, image.height() - 14);
            QVERIFY2(whiteCountsByCode.value(code).contains(marked),
                     qPrintable(QStringLiteral("%1 marks %2 white keys").arg(name).arg(marked)));
        }
    }
}

// A generator that ignored the chord would give every chord the same picture.
void TestPictures::picturesOfDifferentChordsDiffer()
{
    for (const QMMusic::ChordInstrument& instrument : QMMusic::chordInstruments()) {
        if (!instrument.hasPictures)
            continue;
        QSet<QByteArray> contents;
        const QStringList names = QMMusic::chordTablePictureFileNames(instrument);
        for (const QString& name : names) {
            QFile file(kChordFolder + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            contents.insert(file.readAll());
        }
        QVERIFY2(contents.size() == names.size(), qPrintable(instrument.name));
    }
}

void TestPictures::neckPhotosMarkOpenAndMutedStrings_data()
{
    QTest::addColumn<QString>("instrument");
    for (const QMMusic::ChordInstrument& instrument : QMMusic::chordInstruments()) {
        if (instrument.hasPictures && !instrument.isPiano())
            QTest::newRow(qPrintable(instrument.name)) << instrument.name;
    }
}

// Above the nut each photo rings the open strings (light) and crosses the silent ones (red):
// counted as separate stretches of columns in that band, one per string.
void TestPictures::neckPhotosMarkOpenAndMutedStrings()
{
    QFETCH(QString, instrument);
    const QMMusic::ChordInstrument* data = QMMusic::chordInstrument(instrument);
    QVERIFY(data);
    const auto isMutedMark = [](QRgb p) { return qRed(p) > 190 && qRed(p) - qGreen(p) > 70 && qBlue(p) < 150; };
    const auto isOpenMark = [](QRgb p) {
        return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200 && QColor::fromRgb(p).hsvSaturation() < 40;
    };
    QSet<QString> checked;
    for (const QVector<int>& values : data->chords) {
        const QString name = QMMusic::chordPhotoFileName(instrument, values);
        if (checked.contains(name))
            continue;
        checked.insert(name);
        const QImage photo = QImage(kChordFolder + name).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!photo.isNull(), qPrintable(name));
        const int bandTop = photo.height() * 5 / 100;
        const int bandBottom = photo.height() * 13 / 100;
        QVector<bool> openColumns(photo.width(), false);
        QVector<bool> mutedColumns(photo.width(), false);
        for (int y = bandTop; y < bandBottom; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(photo.constScanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                openColumns[x] = openColumns[x] || isOpenMark(line[x]);
                mutedColumns[x] = mutedColumns[x] || isMutedMark(line[x]);
            }
        }
        const auto runs = [](const QVector<bool>& columns) {
            int count = 0;
            for (int x = 0; x < columns.size(); ++x)
                count += columns.at(x) && (x == 0 || !columns.at(x - 1)) ? 1 : 0;
            return count;
        };
        const int open = int(std::count(values.cbegin(), values.cend(), 0));
        const int muted = int(std::count_if(values.cbegin(), values.cend(), [](int v) { return v < 0; }));
        QVERIFY2(runs(mutedColumns) == muted, qPrintable(QStringLiteral("%1: muted marks").arg(name)));
        QVERIFY2(runs(openColumns) == open, qPrintable(QStringLiteral("%1: open marks").arg(name)));
    }
}

void TestPictures::interfacePicturesFitTheirWidgets_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // Drawn at twice the size the style sheet stretches them over, so they stay sharp.
    const QSize menuBarButton(120, 64);  // 60 x 32 buttons
    for (const char* name : {"AppButton", "MoreAppsButton", "RateButton", "share", "Help", "More", "join"}) {
        QTest::newRow(name) << QStringLiteral(":/%1.png").arg(name) << menuBarButton;
        QTest::newRow(qPrintable(QStringLiteral("%1_hover").arg(name)))
            << QStringLiteral(":/%1_hover.png").arg(name) << menuBarButton;
    }
    for (const char* network : {"facebook", "twitter", "vkontakte", "email"}) {
        for (const char* kind : {"share", "join"}) {
            for (const char* state : {"", "_hover"}) {
                const QString name = QStringLiteral("%1%2%3").arg(network, kind, state);
                QTest::newRow(qPrintable(name)) << QStringLiteral(":/%1.png").arg(name) << QSize(380, 70);  // 190 x 35
            }
        }
    }
    for (const char* item : {"PianoItem", "BassItem", "BalalaikaItem", "BanjoItem", "GuitarItem", "MandolinItem",
                              "UkuleleItem"}) {
        for (const char* state : {"", "_hover", "_checked"}) {
            const QString name = QStringLiteral("%1%2").arg(item, state);
            QTest::newRow(qPrintable(name)) << QStringLiteral(":/%1.png").arg(name) << QSize(128, 128);  // 64 x 64
        }
    }
    for (const char* instrument : {"piano", "guitar", "bass", "ukulele", "banjo", "mandolin", "balalaika"})
        QTest::newRow(instrument) << QStringLiteral(":/%1.png").arg(instrument) << QSize(80, 210);  // 40 x 105
    for (const char* face : {"Play", "Play_hvr", "Play_prs", "Play_prs_hvr"})
        QTest::newRow(face) << QStringLiteral(":/%1.png").arg(face) << QSize(96, 96);  // 48 x 48
    QTest::newRow("InstrumentsButton") << QStringLiteral(":/InstrumentsButton.png") << QSize(300, 80);
    QTest::newRow("spinbox_button2") << QStringLiteral(":/spinbox_button2.png") << QSize(18, 10);
    QTest::newRow("arrowleft") << QStringLiteral(":/arrowleft.png") << QSize(40, 80);
    QTest::newRow("arrowright") << QStringLiteral(":/arrowright.png") << QSize(40, 80);
    QTest::newRow("panelbackground") << QStringLiteral(":/panelbackground.png") << QSize(64, 64);
    QTest::newRow("backgroundbar") << QStringLiteral(":/backgroundbar.png") << QSize(64, 88);
    QTest::newRow("app") << QStringLiteral(":/app.png") << QSize(580, 580);  // 290 x 290 in the about box
    // Menus and the application's dialogs.
    for (const char* icon : {"star", "moreappsicon", "feedback", "webpage"})
        QTest::newRow(icon) << QStringLiteral(":/%1.png").arg(icon) << QSize(32, 32);
    QTest::newRow("appicon") << QStringLiteral(":/appicon.png") << QSize(64, 64);
    for (const char* name : {"update_available", "update_not_available"}) {
        QTest::newRow(name) << QStringLiteral(":/%1.png").arg(name) << QSize(128, 128);
        QTest::newRow(qPrintable(QStringLiteral("pix/%1").arg(name)))
            << QStringLiteral(":/pix/%1.png").arg(name) << QSize(128, 128);
    }
    // Under two text lines in an 85-pixel information line.
    QTest::newRow("zarvelllogo") << QStringLiteral(":/pix/zarvelllogo.png") << QSize(120, 28);
    QTest::newRow("musthave") << QStringLiteral(":/musthave.png") << QSize(16, 16);
    QTest::newRow("nicetohave") << QStringLiteral(":/nicetohave.png") << QSize(16, 16);
    QTest::newRow("read") << QStringLiteral(":/read.png") << QSize(16, 11);
    QTest::newRow("ohr") << QStringLiteral(":/ohr.png") << QSize(16, 16);
    QTest::newRow("eye") << QStringLiteral(":/eye.png") << QSize(16, 16);
    QTest::newRow("wikipedia") << QStringLiteral(":/wikipedia.png") << QSize(64, 64);
    for (const char* icon : {"new", "save", "delete"})
        QTest::newRow(icon) << QStringLiteral(":/%1.png").arg(icon) << QSize(24, 24);
}

// Each picture loads, has its size, and draws something: a picture that is entirely
// transparent would leave its button blank.
void TestPictures::interfacePicturesFitTheirWidgets()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int visible = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            visible += qAlpha(argb.pixel(x, y)) > 128 ? 1 : 0;
    }
    QVERIFY2(visible * 20 >= argb.width() * argb.height() / 10, qPrintable(path));
}

void TestPictures::loadingAnimationMoves()
{
    QMovie movie(QStringLiteral(":/pix/loading.gif"));
    QVERIFY(movie.isValid());
    QVERIFY(movie.frameCount() > 1);
    QCOMPARE(movie.loopCount(), -1);
    QVERIFY(movie.jumpToFrame(0));
    const QImage first = movie.currentImage();
    QVERIFY(movie.jumpToNextFrame());
    QVERIFY(first != movie.currentImage());
    QCOMPARE(first.size(), QSize(48, 48));
}

void TestPictures::picturesTheProgramMustNotHoldAreAbsent_data()
{
    QTest::addColumn<QString>("path");
    // Nothing of the program shows these: no border picture on lists, no picture for an item no
    // widget carries, no tuner background, no inactive-menu picture in the working folder.
    QTest::newRow("StrumbrellaItem") << QStringLiteral(":/StrumbrellaItem.png");
    QTest::newRow("I-kvadrat") << QStringLiteral(":/I-kvadrat.png");
    QTest::newRow("background resource") << QStringLiteral(":/background.png");
    QTest::newRow("background in the working folder") << QStringLiteral("background.png");
    QTest::newRow("link dialog picture") << QStringLiteral(":/pix/nemo2.jpg");
    QTest::newRow("translations") << QStringLiteral(":/Translations");
    // The tuner window's pictures are linked only where the tuner window is shown.
    QTest::newRow("tuner portrait") << QStringLiteral(":/Violin.jpg");
    QTest::newRow("tuner explorer face") << QStringLiteral(":/_resources/imgs/CelloButton.png");
    QTest::newRow("tuner menu indicator") << QStringLiteral(":/spinbox_button_dw.png");
    QTest::newRow("tuner about background") << QStringLiteral(":/aboutbackground.png");
    // The notes finders' pictures belong to the library's own resource set, not to the program.
    QTest::newRow("finder board") << QStringLiteral(":/Guitar_0@2x.jpg");
    QTest::newRow("finder note highlight") << QStringLiteral(":/Ukulele_C4@2x.png");
    QTest::newRow("finder key highlight") << QStringLiteral(":/Piano_40.png");
    QTest::newRow("finder side picture") << QStringLiteral(":/ukuleft.jpg");
    // The metronome's scenes and control faces likewise.
    QTest::newRow("metronome scene") << QStringLiteral(":/MuteEyesRight2x.png");
    QTest::newRow("metronome control face") << QStringLiteral(":/metronome/TempoInc.png");
}

void TestPictures::picturesTheProgramMustNotHoldAreAbsent()
{
    QFETCH(QString, path);
    QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
}

void TestPictures::slidesExistForEveryLanguage_data()
{
    QTest::addColumn<QString>("path");
    for (const char* language : {"en", "de", "ru"}) {
        for (int slide = 0; slide < 8; ++slide) {
            const QString name = QStringLiteral("SBSlide%1_%2.jpg").arg(slide).arg(QLatin1String(language));
            QTest::newRow(qPrintable(name)) << QStringLiteral("Resources/") + name;
        }
    }
}

void TestPictures::slidesExistForEveryLanguage()
{
    QFETCH(QString, path);
    const QImage slide(path);
    QVERIFY2(!slide.isNull(), qPrintable(path));
    QCOMPARE(slide.size(), QSize(800, 600));
}

// Same slide, other language: the words differ, so the pictures must.
void TestPictures::slidesAreWrittenInTheirLanguage()
{
    for (int slide = 0; slide < 8; ++slide) {
        QSet<QByteArray> contents;
        for (const char* language : {"en", "de", "ru"}) {
            QFile file(QStringLiteral("Resources/SBSlide%1_%2.jpg").arg(slide).arg(QLatin1String(language)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            contents.insert(file.readAll());
        }
        QCOMPARE(contents.size(), 3);
    }
}

STRUMBRELLA_TEST_MAIN(TestPictures)
#include "tst_Pictures.moc"
