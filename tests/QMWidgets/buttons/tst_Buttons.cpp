// The community button's menu and links, the menu button's caption and the check button's
// reports.
#include <ModalAnswerer.h>
#include <TestMain.h>
#include <UrlRecorder.h>

#include <QMWidgets/buttons/CheckButton.h>
#include <QMWidgets/buttons/CommunityButton.h>
#include <QMWidgets/buttons/MenuButton.h>

#include <QMenu>
#include <QSignalSpy>

using namespace TestSupport;
using QMWidgets::CommunityButton;

namespace {
using UrlSetter = void (CommunityButton::*)(const QString&);

// Finds a menu entry by its exact text and returns the first match, or null when the menu holds
// none. The tests use the result without checking it, so the text has to be one that the menu
// really lists.
QAction* entry(CommunityButton* button, const QString& text)
{
    for (QAction* action : button->menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The rectangle of the pixels in which two pictures of the same size differ.
QRect differingArea(const QImage& a, const QImage& b)
{
    // Starts as a null rectangle, which a union ignores. It stays invalid when no pixel differs,
    // and grows to the bounding box otherwise: differences at (3, 4) and (10, 6) give QRect(3, 4,
    // 8, 3).
    QRect area;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}
}  // namespace

// Lets a pointer to a setter travel through a test data column. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(UrlSetter)

class TestButtons : public QObject
{
    Q_OBJECT

private slots:
    void communityMenuListsShareThenTheSites();
    void siteEntryOpensItsAddress_data();
    void siteEntryOpensItsAddress();
    void unsetAddressOpensNothing();
    void shareEntryRunsTheShareDialog();
    void menuButtonWritesMenuAcrossItsLowerHalf_data();
    void menuButtonWritesMenuAcrossItsLowerHalf();
    void checkButtonReportsEveryChange();
};

void TestButtons::communityMenuListsShareThenTheSites()
{
    CommunityButton button(nullptr);
    QVERIFY(button.menu());
    // As a child of the button the menu is destroyed together with it.
    QCOMPARE(button.menu()->parent(), &button);
    QStringList texts;
    // Separators become "|", so one comparison checks the entries, their order and the place of
    // the separator.
    for (QAction* action : button.menu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    QCOMPARE(texts, QStringList({"Share", "|", "FaceBook", "YouTube", "Twitter", "Xing", "MoiMir"}));
    QVERIFY(!entry(&button, QStringLiteral("Share"))->icon().isNull());
    // No site pictures are supplied: those entries show their text alone.
    QVERIFY(entry(&button, QStringLiteral("FaceBook"))->icon().isNull());
    QVERIFY(button.text().isEmpty());
    for (QAction* action : button.menu()->actions())
        QVERIFY(action->shortcut().isEmpty());
}

void TestButtons::siteEntryOpensItsAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<UrlSetter>("setter");
    // Each row pairs an entry's text with the setter that should feed it, so a setter wired to the
    // wrong site fails in its own row.
    QTest::newRow("FaceBook") << "FaceBook" << &CommunityButton::setFaceBookUrl;
    QTest::newRow("YouTube") << "YouTube" << &CommunityButton::setYouTubeUrl;
    QTest::newRow("Twitter") << "Twitter" << &CommunityButton::setTwitterUrl;
    QTest::newRow("Xing") << "Xing" << &CommunityButton::setXingUrl;
    QTest::newRow("MoiMir") << "MoiMir" << &CommunityButton::setMoiMirUrl;
}

void TestButtons::siteEntryOpensItsAddress()
{
    QFETCH(QString, text);
    QFETCH(UrlSetter, setter);
    UrlRecorder recorder;
    CommunityButton button(nullptr);
    const QString address = QStringLiteral("https://social.zarvell.example/") + text.toLower();
    (button.*setter)(address);
    // Setting an address must not open it; only triggering the entry may.
    QCOMPARE(recorder.count(), 0);
    entry(&button, text)->trigger();
    QCOMPARE(recorder.urls(), QList<QUrl>({QUrl(address)}));
    // The other sites have no address.
    for (const QString& other : QStringList{"FaceBook", "YouTube", "Twitter", "Xing", "MoiMir"})
        entry(&button, other)->trigger();
    // One opening comes from the single trigger above and one from the loop, which triggers the
    // same entry again. The four sites without an address add nothing.
    QCOMPARE(recorder.count(), 2);
}

void TestButtons::unsetAddressOpensNothing()
{
    UrlRecorder recorder;
    CommunityButton button(nullptr);
    // The slots are called directly, so this holds for callers that bypass the menu as well.
    button.slotFaceBook();
    button.slotYouTube();
    button.slotTwitter();
    button.slotXing();
    button.slotMoiMir();
    QCOMPARE(recorder.count(), 0);
}

void TestButtons::shareEntryRunsTheShareDialog()
{
    UrlRecorder recorder;
    CommunityButton button(nullptr);
    button.show();
    // Has to exist before the trigger: a modal dialog can keep trigger() from returning until
    // something dismisses it.
    ModalAnswerer answerer(ModalAnswerer::reject());
    entry(&button, QStringLiteral("Share"))->trigger();
    QVERIFY(answerer.answered());
    QCOMPARE(answerer.modalClassName(), QStringLiteral("QMWidgets::TellDialog"));
}

void TestButtons::menuButtonWritesMenuAcrossItsLowerHalf_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("100 x 60") << QSize(100, 60);
    // An odd height, to cover the rounding of the halves and quarters.
    QTest::newRow("160 x 41") << QSize(160, 41);
}

// Compared with a plain button of the same look, only the caption differs.
void TestButtons::menuButtonWritesMenuAcrossItsLowerHalf()
{
    QFETCH(QSize, size);
    QWidget dark;
    QPalette palette = dark.palette();
    // Set on the parent, so both buttons inherit the same dark look and the caption is the one
    // thing left to differ.
    palette.setColor(QPalette::Button, QColor(40, 40, 40));
    dark.setPalette(palette);
    QMWidgets::MenuButton button(QStringLiteral("X"), &dark);
    QPushButton plain(QStringLiteral("X"), &dark);
    button.setFixedSize(size);
    plain.setFixedSize(size);
    dark.show();

    const QImage withCaption = button.grab().toImage();
    const QRect caption = differingArea(withCaption, plain.grab().toImage());
    QVERIFY(caption.isValid());
    QVERIFY2(caption.top() >= size.height() / 2, "the caption stays in the lower half");
    QVERIFY(qAbs(caption.center().x() - size.width() / 2) <= 2);
    // The middle of the lower half: 30 + 15 = 45 for a height of 60, and 20 + 10 = 30 for 41. The
    // two pixels of tolerance absorb this rounding and the uneven shapes of the letters.
    const int lowerMiddle = size.height() / 2 + size.height() / 4;
    QVERIFY(qAbs(caption.center().y() - lowerMiddle) <= 2);
    QCOMPARE(withCaption.pixelColor(caption.center().x(), caption.center().y()).lightness() > 0, true);
    QCOMPARE(QMWidgets::MenuButton(nullptr).text(), QString());
}

void TestButtons::checkButtonReportsEveryChange()
{
    QMWidgets::CheckButton button(nullptr);
    QStringList reports;
    // Both signals write into one list, so their order relative to each other is checked too.
    connect(&button, &QMWidgets::CheckButton::onClicked, this, [&] { reports << QStringLiteral("on"); });
    connect(&button, &QMWidgets::CheckButton::offClicked, this, [&] { reports << QStringLiteral("off"); });
    QVERIFY(button.isCheckable());
    QVERIFY(!button.isChecked());
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    button.setChecked(true);
    // Repeats the current state, so it must add no report. The two clicks give "on", "off", and
    // the setChecked() calls add just one more "on" and "off".
    button.setChecked(true);
    button.setChecked(false);
    QCOMPARE(reports, QStringList({"on", "off", "on", "off"}));
}

STRUMBRELLA_TEST_MAIN(TestButtons)
#include "tst_Buttons.moc"
