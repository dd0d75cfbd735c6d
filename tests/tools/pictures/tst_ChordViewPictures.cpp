// The program's chord views with the compiled-in pictures: for every page's instrument the
// photograph view draws a picture over its background, and the piano's standard and tab views
// draw their keyboards with the chord name legible on the clear band above the keys.
#include <TestMain.h>

#include <QMMusic/chords/ChordPhotoView.h>
#include <QMMusic/chords/ChordStandardView.h>
#include <QMMusic/chords/ChordTabView.h>
#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/ChordView.h>

namespace {

QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Share of the pixels that differ from the given colour.
double coveredBy(const QImage& image, const QColor& background)
{
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            differing += QColor::fromRgb(line[x]) == background ? 0 : 1;
    }
    return double(differing) / (image.width() * image.height());
}

}  // namespace

class TestChordViewPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QMWidgets::App::instance()->setLibraryResourcesPath(QStringLiteral("libs/cpp/QMMusic/")); }
    void photoViewShowsEveryPagesPicture_data();
    void photoViewShowsEveryPagesPicture();
    void pianoViewsWriteTheNameAboveTheKeys();
};

void TestChordViewPictures::photoViewShowsEveryPagesPicture_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("chord");
    for (const QMMusic::ChordInstrument& instrument : QMMusic::chordInstruments()) {
        if (!instrument.hasPictures)
            continue;
        for (int chord : {0, 76, QMMusic::ChordCount - 1})
            QTest::addRow("%s %d", qPrintable(instrument.name), chord) << instrument.name << chord;
    }
}

void TestChordViewPictures::photoViewShowsEveryPagesPicture()
{
    QFETCH(QString, instrument);
    QFETCH(int, chord);
    QMMusic::ChordView view;
    view.resize(620, 300);
    view.setInstrument(instrument);
    view.setChord(chord, QMMusic::chordInstrument(instrument)->chords.at(chord), QStringLiteral("X"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage photo = grabbed(*view.photoView());
    // The picture fills the narrower side of the view; only the margins keep the background.
    QVERIFY2(coveredBy(photo, QColor(71, 71, 71)) > 0.6, qPrintable(instrument));
}

void TestChordViewPictures::pianoViewsWriteTheNameAboveTheKeys()
{
    const QVector<int> cMajor = QMMusic::chordInstrument(QStringLiteral("piano"))->chords.at(4 * QMMusic::ChordTypeCount);
    QMMusic::ChordView view;
    view.resize(620, 300);
    view.setInstrument(QStringLiteral("piano"));
    view.setChord(4 * QMMusic::ChordTypeCount, cMajor, QStringLiteral("C"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (QWidget* keyboardView : {static_cast<QWidget*>(view.standardView()), static_cast<QWidget*>(view.tabView())}) {
        const QImage image = grabbed(*keyboardView);
        const int nameHeight = image.height() / 7 + 7;
        // The short name sits in the middle of the top line; nothing else there is dark, so the
        // keys start below it.
        int darkInName = 0;
        int darkBesideName = 0;
        for (int y = 0; y < nameHeight; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool dark = qGray(image.pixel(x, y)) < 100;
                const bool middle = x > image.width() / 3 && x < image.width() * 2 / 3;
                (middle ? darkInName : darkBesideName) += dark ? 1 : 0;
            }
        }
        QVERIFY(darkInName > 0);
        QVERIFY2(darkBesideName == 0, qPrintable(keyboardView->metaObject()->className()));
        // Below the band the keyboard fills the width.
        QVERIFY(coveredBy(image.copy(0, image.height() / 2, image.width(), image.height() / 2), Qt::white) > 0.1);
    }
}

STRUMBRELLA_TEST_MAIN(TestChordViewPictures)
#include "tst_ChordViewPictures.moc"
