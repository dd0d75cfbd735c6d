/*
 * Pins the behaviour of an FTP client class and of the window built around it, without needing a
 * server. The client tests call slots directly and read the results from signal spies, or check
 * that the transfer calls return at once and leave no socket or later signal. The window tests
 * find child widgets by type or button text and compare layouts, fields and tree rows as string
 * lists. A slot with a twin ending in _data runs once for each row that the twin adds.
 */
#include <TestMain.h>

#include <QMRequest/FtpClient.h>
#include <QMRequest/FtpGuiClient.h>

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTreeWidget>
#include <QVBoxLayout>

// Lets this pointer type be stored in a QVariant, which the spy on itemDoubleClicked needs for its
// first argument.
Q_DECLARE_METATYPE(QTreeWidgetItem*)

using QMRequest::FtpClient;
using QMRequest::FtpGuiClient;

namespace {

// Short descriptions of a box's items in order: a label's or button's text, "edit:" with a line
// edit's text, "tree", or "box" for a nested layout.
QStringList describe(const QLayout* layout)
{
    QStringList items;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        QWidget* widget = item->widget();
        // A nested layout has no widget, so it is tested first. qobject_cast turns a null pointer
        // into null, so a spacer falls through to "?" instead of crashing.
        if (item->layout())
            items << QStringLiteral("box");
        else if (auto* label = qobject_cast<QLabel*>(widget))
            items << label->text();
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            items << button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            items << QStringLiteral("edit:") + edit->text();
        else if (qobject_cast<QTreeWidget*>(widget))
            items << QStringLiteral("tree");
        else
            items << QStringLiteral("?");
    }
    return items;
}

// Compares the whole text including the mnemonic ampersand: "&Go" finds the button, "Go" does not.
// The first match wins, and no match gives null.
QPushButton* button(QWidget& window, const QString& text)
{
    for (QPushButton* candidate : window.findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// One "name|date" string per top-level row, so a parent entry with an empty second column reads
// "..|".
QStringList treeEntries(const QTreeWidget* tree)
{
    QStringList entries;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        entries << tree->topLevelItem(i)->text(0) + QLatin1Char('|') + tree->topLevelItem(i)->text(1);
    return entries;
}

// The texts come in the order in which findChildren walks the children, so windowDefaults also
// depends on that order.
QStringList fieldTexts(const FtpGuiClient& window)
{
    QStringList texts;
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        texts << edit->text();
    return texts;
}

}  // namespace

// Each test builds its own client or window and the class has no fields, so no state passes from
// one test to the next.
class TestFtpClient : public QObject
{
    Q_OBJECT

private slots:
    void progressReport_data();
    void progressReport();
    void doneEndsWithTheFlag_data();
    void doneEndsWithTheFlag();
    void transfersAnswerAtOnceWithoutTraffic();

    void windowDefaults();
    void windowLayout();
    void treeButtonsLeaveOneParentEntry_data();
    void treeButtonsLeaveOneParentEntry();
    void doubleClickLeavesOneParentEntry_data();
    void doubleClickLeavesOneParentEntry();
    void loginAndTestChangeNothing();
};

void TestFtpClient::progressReport_data()
{
    // Names and types of the columns must match the QFETCH lines in progressReport; a mismatch
    // shows up only at run time.
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("debugLine");
    QTest::newRow("quarter") << qint64(512) << qint64(2048) << 512 << 25
                             << "ProgressDone= 512 ; ProgressTotal= 2048 ;  25 %";
    QTest::newRow("complete") << qint64(2048) << qint64(2048) << 2048 << 100
                              << "ProgressDone= 2048 ; ProgressTotal= 2048 ;  100 %";
    // 2 * 100 / 3 is 66.67, and the fraction is dropped rather than rounded up to 67.
    QTest::newRow("truncated toward zero") << qint64(2) << qint64(3) << 2 << 66
                                           << "ProgressDone= 2 ; ProgressTotal= 3 ;  66 %";
    QTest::newRow("nothing yet") << qint64(0) << qint64(10) << 0 << 0 << "ProgressDone= 0 ; ProgressTotal= 10 ;  0 %";
    // A zero total must give 0 percent and not reach a division.
    QTest::newRow("total zero") << qint64(0) << qint64(0) << 0 << 0 << "ProgressDone= 0 ; ProgressTotal= 0 ;  0 %";
    // A negative total also gives 0 percent; plain arithmetic would give 4096 * 100 / -1 =
    // -409600.
    QTest::newRow("total unknown") << qint64(4096) << qint64(-1) << 4096 << 0
                                   << "ProgressDone= 4096 ; ProgressTotal= -1 ;  0 %";
    // The byte signal carries an int, so only the low 32 bits survive: 5000000000 - 4294967296 =
    // 705032704. The percentage is still 50 because it comes from the full 64-bit values.
    QTest::newRow("beyond 32 bits") << qint64(5000000000) << qint64(10000000000) << int(705032704) << 50
                                    << "ProgressDone= 5000000000 ; ProgressTotal= 10000000000 ;  50 %";
    QTest::newRow("percentage beyond int") << qint64(1) << qint64(1) << 1 << 100
                                           << "ProgressDone= 1 ; ProgressTotal= 1 ;  100 %";
    // done * 100 would overflow 64 bits here, and the true percentage does not fit an int, so the
    // expected result is capped at the largest int. The byte count is cut to its low 32 bits as in
    // the row above.
    QTest::newRow("huge done, tiny total") << qint64(4000000000000000000) << qint64(1) << int(qint32(4000000000000000000))
                                           << std::numeric_limits<int>::max()
                                           << QStringLiteral("ProgressDone= 4000000000000000000 ; ProgressTotal= 1 ;  %1 %")
                                                  .arg(std::numeric_limits<int>::max());
}

void TestFtpClient::progressReport()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(int, bytes);
    QFETCH(int, percent);
    QFETCH(QString, debugLine);
    FtpClient client(nullptr);
    // The text form also fixes the signature: if the client had no progress(int), the spy would
    // record nothing and the count below would fail.
    QSignalSpy progress(&client, SIGNAL(progress(int)));
    QSignalSpy progressPercent(&client, SIGNAL(progressPercent(int)));
    // Must come before the call. Qt Test matches the whole text and fails the test if the message
    // never arrives, so this line checks the debug output too.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    client.slotReadProgress(done, total);
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.first().first().toInt(), bytes);
    QCOMPARE(progressPercent.count(), 1);
    QCOMPARE(progressPercent.first().first().toInt(), percent);
}

void TestFtpClient::doneEndsWithTheFlag_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("failed") << false;
    QTest::newRow("succeeded") << true;
}

void TestFtpClient::doneEndsWithTheFlag()
{
    QFETCH(bool, ok);
    FtpClient client(nullptr);
    QSignalSpy done(&client, SIGNAL(done(bool)));
    client.slotDone(ok);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first().toBool(), ok);
}

void TestFtpClient::transfersAnswerAtOnceWithoutTraffic()
{
    QObject owner;
    // The client belongs to owner and dies with it. The spies are declared later, so they are
    // destroyed before the object they watch.
    auto* client = new FtpClient(&owner);
    QCOMPARE(client->parent(), &owner);
    QSignalSpy done(client, SIGNAL(done(bool)));
    QSignalSpy progress(client, SIGNAL(progress(int)));

    QElapsedTimer timer;
    timer.start();
    // The answers differ by call: cd and put return false, the two setters below return true, and
    // the calls from connectToHost to close return 0.
    QVERIFY(!client->cd(QStringLiteral("/ChipsBnk-FlashDisk-01")));
    QVERIFY(!client->put(QByteArrayLiteral("!!!NIRHKXHO!!!"), QStringLiteral("TestFile.txt")));
    QVERIFY(client->setTimeouts(1000, 2000));
    QVERIFY(client->setPassivePorts(50000, 50100));
    client->setTransferMode(1);
    QCOMPARE(client->connectToHost(QStringLiteral("127.0.0.1"), 21), 0);
    QCOMPARE(client->login(QStringLiteral("ftpuser"), QStringLiteral("vorpine")), 0);
    QCOMPARE(client->rename(QStringLiteral("a"), QStringLiteral("b")), 0);
    QCOMPARE(client->close(), 0);
    // The limit covers all the calls together, so a single one that waited for a network reply
    // could exceed it.
    QVERIFY(timer.elapsed() < 1000);

    // Nothing was started: no socket, no signal later on.
    QVERIFY(client->findChildren<QTcpSocket*>().isEmpty());
    // Runs the event loop for 50 ms, so that a queued signal or a short timer would be delivered
    // before the counts are read.
    QTest::qWait(50);
    QCOMPARE(done.count(), 0);
    QCOMPARE(progress.count(), 0);
}

void TestFtpClient::windowDefaults()
{
    FtpGuiClient window(nullptr);
    QCOMPARE(fieldTexts(window), (QStringList{"127.0.0.1", "ftpuser", "vorpine", "/ChipsBnk-FlashDisk-01"}));
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    auto* tree = window.findChild<QTreeWidget*>();
    QVERIFY(tree);
    QCOMPARE(tree->columnCount(), 2);
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Name"));
    QCOMPARE(tree->headerItem()->text(1), QStringLiteral("LastModified"));
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(window.windowTitle().isEmpty());
    // Finding the client among the window's descendants shows that the window owns it and deletes
    // it along with its widgets.
    QCOMPARE(window.findChildren<FtpClient*>().size(), 1);
}

void TestFtpClient::windowLayout()
{
    FtpGuiClient window(nullptr);
    auto* box = qobject_cast<QVBoxLayout*>(window.layout());
    QVERIFY(box);
    // Fixes the order that itemAt(0) and itemAt(1) rely on below. An added stretch would show up
    // as "?" and fail the comparison.
    QCOMPARE(describe(box), (QStringList{"box", "box", "tree", "Test"}));
    QCOMPARE(describe(box->itemAt(0)->layout()),
             (QStringList{"Host:", "edit:127.0.0.1", "User:", "edit:ftpuser", "Password:", "edit:vorpine", "&Login"}));
    QCOMPARE(describe(box->itemAt(1)->layout()),
             (QStringList{"Path:", "edit:/ChipsBnk-FlashDisk-01", "&Go", "Rfr"}));
    // The cast gives all three elements the type QLayout*, without which the braced list has no
    // single element type.
    for (const QLayout* layout : {static_cast<QLayout*>(box), box->itemAt(0)->layout(), box->itemAt(1)->layout()}) {
        QVERIFY(qobject_cast<const QBoxLayout*>(layout));
        // A default QMargins is zero on all four sides, whereas a layout left alone takes its
        // margins from the style.
        QCOMPARE(layout->contentsMargins(), QMargins());
        QCOMPARE(layout->spacing(), 0);
    }
    QVERIFY(qobject_cast<QHBoxLayout*>(box->itemAt(0)->layout()));
    QVERIFY(qobject_cast<QHBoxLayout*>(box->itemAt(1)->layout()));
    // Every widget belongs to the window.
    for (QWidget* child : window.findChildren<QWidget*>())
        QVERIFY(window.isAncestorOf(child));
}

void TestFtpClient::treeButtonsLeaveOneParentEntry_data()
{
    QTest::addColumn<QString>("buttonText");
    QTest::newRow("Go") << "&Go";
    QTest::newRow("Rfr") << "Rfr";
}

void TestFtpClient::treeButtonsLeaveOneParentEntry()
{
    QFETCH(QString, buttonText);
    FtpGuiClient window(nullptr);
    auto* tree = window.findChild<QTreeWidget*>();
    QPushButton* pressed = button(window, buttonText);
    QVERIFY(pressed);
    // Repeated clicks must replace the entry; appending would give two rows on the second pass.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(treeEntries(tree), QStringList{"..|"});
    }
    window.slotCd(QStringLiteral("/elsewhere"));
    QCOMPARE(treeEntries(tree), QStringList{"..|"});
}

void TestFtpClient::doubleClickLeavesOneParentEntry_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("name column") << 0;
    QTest::newRow("date column") << 1;
}

void TestFtpClient::doubleClickLeavesOneParentEntry()
{
    QFETCH(int, column);
    // Registers the type's name at run time, so that the spy can resolve it from the signal's text
    // signature.
    qRegisterMetaType<QTreeWidgetItem*>();
    FtpGuiClient window(nullptr);
    window.resize(600, 300);
    // Row rectangles and header positions are reliable only once the window has been laid out, so
    // it is shown before they are read.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* tree = window.findChild<QTreeWidget*>();
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"folder", "2024-01-01"}));
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"other", "2024-01-02"}));

    for (int i = 0; i < 2; ++i) {
        // The last row is looked up anew in each pass because the double click replaces the rows.
        // The first pass hits "other" at index 1, the second hits ".." at index 0.
        QTreeWidgetItem* item = tree->topLevelItem(tree->topLevelItemCount() - 1);
        QRect cell = tree->visualItemRect(item);
        // setLeft keeps the right edge and so changes the width; setWidth has to follow to make
        // the rectangle cover just the chosen column.
        cell.setLeft(tree->header()->sectionViewportPosition(column));
        cell.setWidth(tree->header()->sectionSize(column));
        // Created inside the loop so that the count starts from zero in each pass.
        QSignalSpy doubleClicked(tree, SIGNAL(itemDoubleClicked(QTreeWidgetItem*,int)));
        // A real double click: the first press selects, the second arrives as a double click.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(doubleClicked.count(), 1);
        QCOMPARE(treeEntries(tree), QStringList{"..|"});
    }
}

void TestFtpClient::loginAndTestChangeNothing()
{
    FtpGuiClient window(nullptr);
    auto* tree = window.findChild<QTreeWidget*>();
    const QStringList fields = fieldTexts(window);
    QTest::mouseClick(button(window, QStringLiteral("&Login")), Qt::LeftButton);
    QTest::mouseClick(button(window, QStringLiteral("Test")), Qt::LeftButton);
    QCOMPARE(fieldTexts(window), fields);
    QCOMPARE(tree->topLevelItemCount(), 0);

    // Puts the parent entry in place first, so that the login button is tried on a filled tree as
    // well as on an empty one.
    window.slotRefresh();
    QTest::mouseClick(button(window, QStringLiteral("&Login")), Qt::LeftButton);
    QCOMPARE(treeEntries(tree), QStringList{"..|"});
}

// Q_OBJECT is used in a .cpp file, so the moc output has to be included after the class, as the
// next line does.
STRUMBRELLA_TEST_MAIN(TestFtpClient)
#include "tst_FtpClient.moc"
