// The gallery's screen tools on an X server of the test's own: the user lets the tool go with
// Escape or, in the cropper, by dragging out the part to cut; the tool hides and the gallery ends
// with it instead of running on without a window.

#include "PrivateDisplay.h"
#include "TestMain.h"

#include <QProcess>

namespace {

constexpr int EndMilliseconds = 10000;

}  // namespace

class TestGalleryScreenTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_display.start()); }

    void galleryEndsWithTheTool_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("letGo");
        const QStringList escape{QStringLiteral("key"), QStringLiteral("Escape")};
        const QStringList drag =
            QStringLiteral("mousemove --sync 100 100 mousedown 1 mousemove --sync 300 200 mouseup 1")
                .split(QLatin1Char(' '));
        QTest::newRow("cropper, Escape") << QStringLiteral("cropper") << escape;
        QTest::newRow("cropper, a part dragged out") << QStringLiteral("cropper") << drag;
        QTest::newRow("measurer, Escape") << QStringLiteral("measurer") << escape;
    }

    void galleryEndsWithTheTool()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, letGo);
        QProcess gallery;
        gallery.setProcessEnvironment(m_display.environment());
        gallery.setProcessChannelMode(QProcess::MergedChannels);
        gallery.start(TestSupport::buildPath(QStringLiteral(GALLERY_PATH)), {tool});
        QVERIFY(gallery.waitForStarted());
        const QString window = m_display.findWindow({QStringLiteral("--pid"), QString::number(gallery.processId())});
        QVERIFY2(!window.isEmpty(), gallery.readAll().constData());
        // The keys go to the window that has the focus, as on a desktop.
        QVERIFY(m_display.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
        QVERIFY(m_display.xdotool(letGo));
        const bool ended = gallery.waitForFinished(EndMilliseconds);
        if (!ended) {
            gallery.kill();
            gallery.waitForFinished(EndMilliseconds);
        }
        QVERIFY2(ended, "the gallery runs on without a window");
        QCOMPARE(gallery.exitStatus(), QProcess::NormalExit);
        QVERIFY2(gallery.exitCode() == 0, gallery.readAll().constData());
    }

private:
    TestSupport::PrivateDisplay m_display;
};

STRUMBRELLA_TEST_MAIN(TestGalleryScreenTools)
#include "tst_GalleryScreenTools.moc"
