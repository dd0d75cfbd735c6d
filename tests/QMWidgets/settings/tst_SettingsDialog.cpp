// The settings dialog over the process-wide page registry, and its export file.
#include <ModalAnswerer.h>
#include <TestMain.h>

#include <QMWidgets/settings/SettingsDialog.h>
#include <QMWidgets/settings/SettingsWidget.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace TestSupport;
using QMWidgets::App;
using QMWidgets::SettingsDialog;
using QMWidgets::SettingsWidget;

namespace {
// A page with one value, kept in the attribute "value" of its element. Applying records the
// page's name in a log shared by all pages.
class ValuePage : public SettingsWidget
{
public:
    // The base gets no parent, so the test keeps ownership of the page. The log belongs to the
    // caller too and has to outlive every page that appends to it.
    ValuePage(const QString& name, QStringList* log)
        : SettingsWidget(nullptr), m_name(name), m_log(log)
    {
    }

    // Public so that tests can set and read it directly, without going through XML.
    QString value;

    // An element without the attribute, or a node that is no element, gives an empty string here
    // rather than keeping the old value.
    void loadElement(const QDomNode& node) override { value = node.toElement().attribute(QStringLiteral("value")); }
    QDomElement saveElement(QDomDocument& document) override
    {
        // The tag is the page's name, which is also what loading matches on. A page "Sound"
        // holding "loud" becomes <Sound value="loud"/>.
        QDomElement element = document.createElement(m_name);
        element.setAttribute(QStringLiteral("value"), value);
        // The element is created by the document but not yet inserted in it; placing it under the
        // root is left to the caller.
        return element;
    }
    QString pageName() override { return m_name; }
    // Appending keeps both the order and the number of apply calls, so a page applied twice would
    // show up twice in a comparison.
    void slotApply() override { m_log->append(m_name); }

private:
    QString m_name;
    QStringList* m_log;
};

// Gives the tab captions from left to right, or an empty list when the dialog has no tab widget,
// as is the case before its first showing.
QStringList tabTexts(QDialog* dialog)
{
    QStringList texts;
    auto* tabs = dialog->findChild<QTabWidget*>();
    for (int i = 0; tabs && i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

// Clicks the dialog's button by object name and answers the file dialog it opens with the
// given path (an empty path cancels).
bool chooseFile(SettingsDialog* dialog, const char* buttonName, const QString& path)
{
    bool seenFileDialog = false;
    // Set up before the click, because the flag it sets is read as soon as the click returns: the
    // answer has to be given while the click is still being handled.
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        if (!fileDialog) {
            // Some other modal window is closed without setting the flag, so the click can return
            // and the helper reports false if no file dialog came up.
            modal->close();
            return;
        }
        seenFileDialog = true;
        if (path.isEmpty()) {
            fileDialog->reject();
            return;
        }
        // This is the object name of the line edit in Qt's own file dialog, so the helper depends
        // on a non-native one. A full path makes the result independent of the folder the dialog
        // starts in.
        fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(fileDialog, "accept");
    });
    QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(buttonName)), Qt::LeftButton);
    // True says only that a file dialog appeared and was answered in time. It holds for a
    // cancelled dialog and for a file whose content is rejected, so callers check the outcome
    // themselves.
    return seenFileDialog && !answerer.timedOut();
}

bool save(SettingsDialog* dialog, const QString& path)
{
    return chooseFile(dialog, "StorageBrowserSS", path);
}

bool load(SettingsDialog* dialog, const QString& path)
{
    return chooseFile(dialog, "StorageBrowserLS", path);
}

// Returns the raw bytes, with no line-end conversion. A file that cannot be opened gives an empty
// array, which then fails the callers' content checks.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Opening for writing truncates, so the rows of a data-driven test can reuse one file name.
    // The destructor closes and flushes the file before the dialog reads it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
}  // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tabsFollowRegistrationAndWorkFollowsNames();
    void pagesOutliveTheDialogThatShowedThem();
    void savedFileHasTheSettingsRootAndOneBlankIndent();
    void saveAddsTheExtensionWhenItIsMissing_data();
    void saveAddsTheExtensionWhenItIsMissing();
    void cancelledSaveWritesNothing();
    void savedValuesLoadBack();
    void loadTakesElementsUnderAnyRootAndIgnoresStrangers();
    void malformedFileChangesNothing_data();
    void malformedFileChangesNothing();
    // Has to stay last: Qt Test runs the slots in declaration order, and this one leaves another
    // page registered as "Display", while earlier tests expect m_display in the dialog.
    void replacedPageIsShownOnceAndTheOldOneLeftAlone();

private:
    QString path(const QString& name) const { return m_folder.filePath(name); }
    QStringList values() const;

    // Shared by all tests and removed with the test object. Each test uses file names of its own,
    // as some of them check that a file does not exist.
    QTemporaryDir m_folder;
    // Every ValuePage holds a pointer to this list.
    QStringList m_applied;
    ValuePage* m_sound = nullptr;
    ValuePage* m_display = nullptr;
    ValuePage* m_advanced = nullptr;
    QWidget* m_notes = nullptr;
    // The pages to delete at the end, including one that a test adds later. The dialogs only
    // borrow them.
    QList<QWidget*> m_ownedPages;
};

void TestSettingsDialog::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_sound = new ValuePage(QStringLiteral("Sound"), &m_applied);
    m_display = new ValuePage(QStringLiteral("Display"), &m_applied);
    m_advanced = new ValuePage(QStringLiteral("Advanced"), &m_applied);
    // A page of another kind: shown, but neither applied, saved nor loaded.
    m_notes = new QWidget;
    // The registration order differs on purpose from the alphabetical one, so the tests can tell
    // tab order (Sound, Display, Advanced) from working order (Advanced, Display, Sound).
    SettingsDialog::registerSettingsWidget(QStringLiteral("Sound"), m_sound);
    SettingsDialog::registerSettingsWidget(QStringLiteral("Display"), m_display);
    SettingsDialog::registerSettingsWidget(QStringLiteral("Advanced"), m_advanced);
    SettingsDialog::registerSettingsWidget(QStringLiteral("Notes"), m_notes);
    m_ownedPages = {m_sound, m_display, m_advanced, m_notes};
}

// Runs before every test function and every data row, so no test sees values loaded or changed by
// another.
void TestSettingsDialog::init()
{
    m_applied.clear();
    m_sound->value = QStringLiteral("loud");
    // The ampersand and quotes must be escaped in an XML attribute, and the next value has letters
    // outside ASCII, so a round trip covers both.
    m_display->value = QStringLiteral("dark & \"wide\"");
    m_advanced->value = QStringLiteral("Grüße");
}

void TestSettingsDialog::cleanupTestCase()
{
    // By now the dialogs are gone and have released their pages, so nothing else deletes them.
    qDeleteAll(m_ownedPages);
}

QStringList TestSettingsDialog::values() const
{
    return {m_sound->value, m_display->value, m_advanced->value};
}

void TestSettingsDialog::tabsFollowRegistrationAndWorkFollowsNames()
{
    SettingsDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Strumbrella Settings"));
    QVERIFY(!dialog.findChild<QTabWidget*>());  // built when first shown
    dialog.show();
    QCOMPARE(tabTexts(&dialog), (QStringList{"Sound", "Display", "Advanced", "Notes"}));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("StorageBrowserSS"))->toolTip(),
             QStringLiteral("Save the Settings"));

    QTest::mouseClick(ModalAnswerer::findButton(&dialog, QStringLiteral("Apply")), Qt::LeftButton);
    // One entry per page, sorted by name. "Notes" is missing because it is a plain QWidget and not
    // a SettingsWidget.
    QCOMPARE(m_applied, (QStringList{"Advanced", "Display", "Sound"}));
    QVERIFY(dialog.isVisible());

    // Emptied so that the next check sees only what Cancel does.
    m_applied.clear();
    QTest::mouseClick(ModalAnswerer::findButton(&dialog, QStringLiteral("Cancel")), Qt::LeftButton);
    QVERIFY(m_applied.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    dialog.show();
    QTest::mouseClick(ModalAnswerer::findButton(&dialog, QStringLiteral("Ok")), Qt::LeftButton);
    QCOMPARE(m_applied, (QStringList{"Advanced", "Display", "Sound"}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

void TestSettingsDialog::pagesOutliveTheDialogThatShowedThem()
{
    // A QPointer turns null when its widget is deleted, so a page destroyed along with the dialog
    // fails a check instead of being read through a dangling pointer.
    const QList<QPointer<QWidget>> pages = {m_sound, m_display, m_advanced, m_notes};
    {
        SettingsDialog first(nullptr);
        first.show();
        // window() climbs to the top-level widget, so this holds however deep the page sits inside
        // the dialog.
        QCOMPARE(m_sound->window(), &first);
    }
    for (const QPointer<QWidget>& page : pages) {
        QVERIFY(page);
        // A widget deletes its children, so the dialog has to detach the pages before its own are
        // destroyed.
        QVERIFY(!page->parent());
        QVERIFY(!page->isVisible());
    }

    SettingsDialog second(nullptr);
    second.show();
    QCOMPARE(tabTexts(&second), (QStringList{"Sound", "Display", "Advanced", "Notes"}));
    QCOMPARE(m_display->window(), &second);
    QTest::mouseClick(ModalAnswerer::findButton(&second, QStringLiteral("Apply")), Qt::LeftButton);
    QCOMPARE(m_applied, (QStringList{"Advanced", "Display", "Sound"}));
}

void TestSettingsDialog::savedFileHasTheSettingsRootAndOneBlankIndent()
{
    SettingsDialog dialog(nullptr);
    dialog.show();
    const QString file = path(QStringLiteral("layout.zqsettings"));
    QVERIFY(save(&dialog, file));

    const QByteArray text = readAll(file);
    const QList<QByteArray> lines = text.split('\n');
    QVERIFY2(text.startsWith("<Settings>\n"), text.constData());
    // Guards the indexing below: the root's opening line, one line for each of three pages, and
    // the closing line make five.
    QVERIFY(lines.size() >= 5);
    QVERIFY(lines[1].startsWith(" <Advanced "));
    QVERIFY(lines[2].startsWith(" <Display "));
    QVERIFY(lines[3].startsWith(" <Sound "));
    QCOMPARE(lines[4], QByteArray("</Settings>"));
    QVERIFY(!text.contains("Notes"));
    // The literal is split before the e because e is a hex digit and would be read as part of the
    // \x9F escape. C3 BC is ü and C3 9F is ß.
    QVERIFY(text.contains("value=\"Gr\xC3\xBC\xC3\x9F" "e\""));  // UTF-8

    // Well-formed XML by an independent reader, with the root Settings.
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QStringLiteral("name(/*)"), file});
    // Also false when xmllint cannot be started, so the test needs that program on the path.
    QVERIFY(lint.waitForFinished(10000));
    QCOMPARE(lint.exitCode(), 0);
    QCOMPARE(lint.readAllStandardOutput().trimmed(), QByteArray("Settings"));

    QCOMPARE(App::instance()->lastSaveDir(), m_folder.path());
}

void TestSettingsDialog::saveAddsTheExtensionWhenItIsMissing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "plain" << "plain.zqsettings";
    QTest::newRow("with extension") << "kept.zqsettings" << "kept.zqsettings";
    // The check for the extension is case-sensitive, so capitals count as missing and a second
    // extension is appended.
    QTest::newRow("extension in capitals") << "loud.ZQSETTINGS" << "loud.ZQSETTINGS.zqsettings";
    QTest::newRow("other extension") << "notes.xml" << "notes.xml.zqsettings";
}

void TestSettingsDialog::saveAddsTheExtensionWhenItIsMissing()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    SettingsDialog dialog(nullptr);
    dialog.show();
    QVERIFY(save(&dialog, path(typed)));
    QVERIFY2(QFileInfo::exists(path(written)), qPrintable(written));
    // When the extension was typed, both names are the same file and there is nothing to be
    // absent.
    if (typed != written)
        QVERIFY(!QFileInfo::exists(path(typed)));
    QVERIFY(readAll(path(written)).startsWith("<Settings>"));
}

void TestSettingsDialog::cancelledSaveWritesNothing()
{
    QTemporaryDir empty;
    // The setter is given a file path and keeps only its folder: the name x is gone when the value
    // is read back below.
    App::instance()->setLastSaveDir(empty.filePath(QStringLiteral("x")));
    SettingsDialog dialog(nullptr);
    dialog.show();
    QVERIFY(save(&dialog, QString()));
    QVERIFY(QDir(empty.path()).entryList(QDir::Files).isEmpty());
    QCOMPARE(App::instance()->lastSaveDir(), empty.path());
}

void TestSettingsDialog::savedValuesLoadBack()
{
    SettingsDialog dialog(nullptr);
    dialog.show();
    const QString file = path(QStringLiteral("roundtrip.zqsettings"));
    QVERIFY(save(&dialog, file));
    const QStringList saved = values();

    // All three get a value that is not in the file, so whatever comes back must have been loaded.
    m_sound->value = m_display->value = m_advanced->value = QStringLiteral("changed");
    QVERIFY(load(&dialog, file));
    QCOMPARE(values(), saved);
    QCOMPARE(App::instance()->lastOpenDir(), m_folder.path());
    // Loading applies nothing by itself.
    QVERIFY(m_applied.isEmpty());
}

void TestSettingsDialog::loadTakesElementsUnderAnyRootAndIgnoresStrangers()
{
    const QString file = path(QStringLiteral("foreign.zqsettings"));
    // Only the Sound element counts. The lower-case one comes after it, so matching without regard
    // to case would leave "case matters" as the value.
    writeFile(file, "<?xml version=\"1.0\"?>\n<Preferences>\n <!-- a note -->\n <Unknown value=\"x\"/>\n"
                    " <Sound value=\"quiet\"/>\n <sound value=\"case matters\"/>\n"
                    " <Notes value=\"not a settings page\"/>\n text\n</Preferences>\n");
    SettingsDialog dialog(nullptr);
    dialog.show();
    QVERIFY(load(&dialog, file));
    QCOMPARE(values(), (QStringList{"quiet", "dark & \"wide\"", "Grüße"}));
}

void TestSettingsDialog::malformedFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // The Sound element is complete before the error, so this row shows that no page is touched
    // until the whole file has parsed: Sound stays "loud", not "quiet".
    QTest::newRow("unclosed element") << QByteArray("<Settings>\n <Sound value=\"quiet\"/>\n <Display>");
    QTest::newRow("not XML") << QByteArray("Sound=quiet\nDisplay=light\n");
    QTest::newRow("empty") << QByteArray();
    // The length is explicit because the leading zero byte would end a C string: 3 bytes plus the
    // 10 of <Settings> make 13.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe<Settings>", 13);
}

void TestSettingsDialog::malformedFileChangesNothing()
{
    QFETCH(QByteArray, content);
    const QString file = path(QStringLiteral("broken.zqsettings"));
    writeFile(file, content);
    // A folder other than the test's own, so the last check proves that the load changed it even
    // though parsing failed.
    App::instance()->setLastOpenDir(QStringLiteral("/"));
    const QStringList before = values();

    SettingsDialog dialog(nullptr);
    dialog.show();
    QVERIFY(load(&dialog, file));
    QCOMPARE(values(), before);
    QVERIFY(dialog.isVisible());
    QCOMPARE(App::instance()->lastOpenDir(), m_folder.path());
}

void TestSettingsDialog::replacedPageIsShownOnceAndTheOldOneLeftAlone()
{
    auto* newDisplay = new ValuePage(QStringLiteral("Display"), &m_applied);
    m_ownedPages << newDisplay;
    // Registering a known name again swaps the page in place: Display keeps tab index 1 instead of
    // moving to the end.
    SettingsDialog::registerSettingsWidget(QStringLiteral("Display"), newDisplay);

    SettingsDialog dialog(nullptr);
    dialog.show();
    QCOMPARE(tabTexts(&dialog), (QStringList{"Sound", "Display", "Advanced", "Notes"}));
    auto* tabs = dialog.findChild<QTabWidget*>();
    QCOMPARE(tabs->widget(1), newDisplay);
    QVERIFY(!m_display->parent());

    QTest::mouseClick(ModalAnswerer::findButton(&dialog, QStringLiteral("Apply")), Qt::LeftButton);
    // Both Display pages would log the same name, so the single entry shows that only one was
    // applied; the saved text below shows which.
    QCOMPARE(m_applied, (QStringList{"Advanced", "Display", "Sound"}));

    newDisplay->value = QStringLiteral("new page");
    const QString file = path(QStringLiteral("replaced.zqsettings"));
    QVERIFY(save(&dialog, file));
    const QByteArray text = readAll(file);
    QVERIFY(text.contains("new page"));
    // A closing tag starts with "</", so it is not counted.
    QCOMPARE(text.count("<Display"), 1);
}

STRUMBRELLA_TEST_MAIN(TestSettingsDialog)
#include "tst_SettingsDialog.moc"
