// The wait label: a translucent window on top whose size follows its busy animation, with and
// without the animation picture.
#include <TestMain.h>

#include <QMWidgets/labels/WaitLabel.h>

#include <QImageReader>
#include <QMovie>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>

namespace {
// The path the tests look up. The collection written by registerTestAnimation must yield the same
// one: its prefix / followed by pix/loading.gif.
const QString kAnimation = QStringLiteral(":/pix/loading.gif");

// A two-frame animation of 7 x 9 pixels.
const unsigned char kTestAnimation[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x07, 0x00, 0x09, 0x00, 0xf0, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff,
    0xff, 0x21, 0xff, 0x0b, 0x4e, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45, 0x32, 0x2e, 0x30, 0x03, 0x01, 0x00,
    0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x09,
    0x00, 0x00, 0x02, 0x30, 0x04, 0x41, 0x10, 0x04, 0x41, 0x10, 0x04, 0x41, 0x10, 0x04, 0x41, 0x10, 0x04, 0x41,
    0x10, 0x04, 0x41, 0x10, 0x04, 0x41, 0x10, 0x04, 0x41, 0x10, 0x04, 0x41, 0x10, 0x04, 0x41, 0x10, 0x04, 0x41,
    0x10, 0x04, 0x41, 0x10, 0x04, 0x41, 0x10, 0x04, 0x41, 0x10, 0x04, 0x41, 0x10, 0x04, 0x41, 0x14, 0x00, 0x21,
    0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x09, 0x00, 0x00, 0x02,
    0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3,
    0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3,
    0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3, 0x30, 0x0c, 0xc3, 0x14, 0x00, 0x3b};

// Makes the test animation available as the busy animation (a resource compiled into the
// program comes first and stays in charge).
bool registerTestAnimation(const QString& folder)
{
    // Opening a file for writing does not create its folders, so they have to exist first.
    QDir().mkpath(folder + QStringLiteral("/pix"));
    QFile picture(folder + QStringLiteral("/pix/loading.gif"));
    if (!picture.open(QIODevice::WriteOnly))
        return false;
    picture.write(reinterpret_cast<const char*>(kTestAnimation), sizeof kTestAnimation);
    // Closing writes the buffered bytes to disk, which must happen before the separate resource
    // compiler process reads the file.
    picture.close();
    QFile collection(folder + QStringLiteral("/test.qrc"));
    if (!collection.open(QIODevice::WriteOnly))
        return false;
    // The file name is relative to the collection's own folder, which is why the picture was
    // written to pix beside test.qrc.
    collection.write("<RCC><qresource prefix=\"/\"><file>pix/loading.gif</file></qresource></RCC>\n");
    collection.close();
    const QString compiled = folder + QStringLiteral("/test.rcc");
    // execute() blocks until the compiler ends. A compiler that can't start or crashes gives a
    // negative code, so the check for 0 below covers that as well.
    const int exitCode = QProcess::execute(QStringLiteral(RCC_PATH),
                                           {QStringLiteral("-binary"), collection.fileName(), QStringLiteral("-o"), compiled});
    // The collection is registered only after a successful compile. Nothing here unregisters it,
    // so from then on the animation exists for the rest of the run.
    return exitCode == 0 && QResource::registerResource(compiled);
}

// findChild searches the descendants and not waitLabel itself, so although both are QLabels the
// result is the inner one.
QLabel* animationLabel(QLabel* waitLabel)
{
    return waitLabel->findChild<QLabel*>();
}
}  // namespace

class TestWaitLabel : public QObject
{
    Q_OBJECT

private slots:
    void isATranslucentFramelessWindowOnTop();
    void widthIsTheToolkitsFirstWidth_data();
    void widthIsTheToolkitsFirstWidth();
    // Qt Test runs the slots in the order declared here. This one has to stay ahead of
    // animationLabelFitsTheAnimationAndRuns, which may register the animation for good and would
    // make this one skip.
    void withoutTheAnimationTheLabelIsABareSquare();
    void animationLabelFitsTheAnimationAndRuns();

private:
    // Holds the picture and the compiled collection. As a member it keeps them on disk until the
    // test object goes, beyond the slot that registers them; its destructor removes the folder.
    QTemporaryDir m_folder;
};

void TestWaitLabel::isATranslucentFramelessWindowOnTop()
{
    QMWidgets::WaitLabel label(QStringLiteral("Searching for the updates..."), nullptr);
    const Qt::WindowFlags flags = label.windowFlags();
    QVERIFY(label.isWindow());
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    // Opacity is held in 255 steps, so 0.5 can come back as 127 / 255, about 0.498. One step of
    // difference is allowed.
    QVERIFY(qAbs(label.windowOpacity() - 0.5) <= 1.0 / 255);
    QCOMPARE(label.text(), QStringLiteral("Searching for the updates..."));
    // The animation runs in an inner label; the outer one carries only the text.
    QVERIFY(label.movie() == nullptr);
}

void TestWaitLabel::widthIsTheToolkitsFirstWidth_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    // 640 and 100 are the widths Qt gives a new widget without and with a parent. The label keeps
    // that width, while its height is 300 in each case.
    QTest::newRow("no parent") << false << "Wait" << QSize(640, 300);
    // 300 characters don't widen the label: the width does not follow the text.
    QTest::newRow("no parent, long text") << false << QString(300, QLatin1Char('x')) << QSize(640, 300);
    QTest::newRow("parent") << true << "Wait" << QSize(100, 300);
}

void TestWaitLabel::widthIsTheToolkitsFirstWidth()
{
    QFETCH(bool, withParent);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    // Declared before the label so that it is destroyed after it. The other way round, the owner
    // would delete its child, which lives on the stack.
    QWidget owner;
    QMWidgets::WaitLabel label(text, withParent ? &owner : nullptr);
    label.show();
    QCOMPARE(label.size(), size);
    // Equal minimum and maximum sizes pin the label, so it can't be resized by the user or a
    // layout.
    QCOMPARE(label.minimumSize(), size);
    QCOMPARE(label.maximumSize(), size);
    // Holds in the row with a parent too: the label stays a window of its own and is not embedded
    // in the owner.
    QVERIFY(label.isWindow());
}

void TestWaitLabel::withoutTheAnimationTheLabelIsABareSquare()
{
    if (QFile::exists(kAnimation))
        QSKIP("The program's busy animation is compiled in");
    QMWidgets::WaitLabel label(QStringLiteral("Wait"), nullptr);
    label.show();
    // The animation label is 5 pixels larger than the frame in each direction; with no frame only
    // those 5 x 5 remain.
    QCOMPARE(animationLabel(&label)->size(), QSize(5, 5));
}

void TestWaitLabel::animationLabelFitsTheAnimationAndRuns()
{
    // Looked up before registering, because afterwards the path exists either way and the two
    // cases could no longer be told apart.
    const bool compiledIn = QFile::exists(kAnimation);
#ifdef PROGRAM_PICTURES
    // In a build with the program's pictures, a missing animation is a failure and must not be
    // covered up by the test's own one.
    QVERIFY2(compiledIn, "the program's pictures are linked in, yet hold no busy animation");
#endif
    if (!compiledIn)
        QVERIFY(registerTestAnimation(m_folder.path()));
    // Read straight from the file, so the expected size does not depend on the label being tested.
    const QSize frame = QImageReader(kAnimation).size();
    if (!compiledIn)
        QCOMPARE(frame, QSize(7, 9));
    QVERIFY(!frame.isEmpty());

    QMWidgets::WaitLabel label(QStringLiteral("Wait"), nullptr);
    label.show();
    QLabel* animated = animationLabel(&label);
    QVERIFY(animated->movie());
    QCOMPARE(animated->movie()->state(), QMovie::Running);
    // For the test animation this is 7 + 5 by 9 + 5, so 12 x 14.
    QCOMPARE(animated->size(), frame + QSize(5, 5));
    QCOMPARE(animated->maximumSize(), frame + QSize(5, 5));
    // In the middle of the window, clear of the text at its left edge.
    QVERIFY(qAbs(animated->geometry().center().x() - label.rect().center().x()) <= 1);
    // Centres are whole pixels, so odd and even sizes can differ by one.
    QVERIFY(qAbs(animated->geometry().center().y() - label.rect().center().y()) <= 1);
    // The frames follow one another while the label is up.
    QVERIFY(animated->movie()->frameCount() > 1);
    const int shown = animated->movie()->currentFrameNumber();
    // Polls until another frame is current, so the test does not depend on the frames' exact
    // timing.
    QTRY_VERIFY(animated->movie()->currentFrameNumber() != shown);
}

STRUMBRELLA_TEST_MAIN(TestWaitLabel)
#include "tst_WaitLabel.moc"
