// The file-dialog wrappers, run over a parent window and on their own.
#include <ModalAnswerer.h>
#include <TestMain.h>

#include <QMWidgets/dialogs/FileDialog.h>

#include <QLineEdit>
#include <QTemporaryDir>

using namespace TestSupport;
using QMWidgets::FileDialog;

namespace {
// Two semicolons separate the filters. The tests pick the second one, so a reported choice can be
// told from the first entry.
const QString kFilters = QStringLiteral("Style sheets (*.css);;All files (*)");

// What the user did in the dialog.
struct Choice
{
    QString typedNames;      // typed into the file-name field, as the dialog takes them
    QString nameFilter;      // picked from the filter list, when not empty
    bool accept = true;
};

// Filled in while the dialog is open and read by the test after the call has returned, when the
// dialog itself may be gone.
struct Seen
{
    QString className;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QWidget* parent = nullptr;
    QStringList reported;  // what the dialog itself reports as chosen
};

// The choice is captured by value because callers pass a temporary. Seen is captured as a pointer,
// so it has to outlive the answerer; the tests declare it first for that reason.
ModalAnswerer::Answer answerWith(const Choice& choice, Seen* seen)
{
    return [choice, seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        seen->className = QString::fromLatin1(modal->metaObject()->className());
        seen->fileMode = dialog->fileMode();
        seen->acceptMode = dialog->acceptMode();
        seen->parent = dialog->parentWidget();
        // The dialog's properties are recorded before this branch, so they are available for
        // cancelled calls too.
        if (!choice.accept) {
            dialog->reject();
            return;
        }
        if (!choice.nameFilter.isEmpty())
            dialog->selectNameFilter(choice.nameFilter);
        // This is the object name of the field inside Qt's own widget dialog. A native platform
        // dialog has no such child, and the check below would fail.
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameEdit);
        nameEdit->setText(choice.typedNames);
        // QFileDialog declares accept() protected, so it is called by name through the
        // meta-object. Within one thread the call is direct, and the selection read next is
        // already final.
        QMetaObject::invokeMethod(dialog, "accept");
        seen->reported = dialog->selectedFiles();
    };
}

// Writes a single byte so that the file exists, which the modes for opening files require; the
// QFile destructor closes it.
QString touch(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return path;
}
}  // namespace

class TestFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void singleFileChoices_data();
    void singleFileChoices();
    void severalFilesComeBackInTheDialogsOrder();
    void cancelledChoiceOfSeveralFilesIsEmpty();

private:
    // Shared by the tests and removed with its contents when the test object is destroyed. The
    // save rows only ask for a name and never create new.css, so they leave the folder as it was.
    QTemporaryDir m_folder;
    QWidget m_parent;
};

void TestFileDialog::initTestCase()
{
    QVERIFY(m_folder.isValid());
    for (const char* name : {"a.css", "b.css", "c.css"})
        touch(m_folder.filePath(QString::fromLatin1(name)));
    m_parent.show();
}

void TestFileDialog::singleFileChoices_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("expectedFilter");

    // Over a parent the chosen filter is not reported; on its own the toolkit reports it.
    QTest::newRow("open, parent") << false << true << "b.css" << true << "b.css" << "untouched";
    // An empty expected name stands for a null result. The filter must then keep its starting
    // value, with or without a parent.
    QTest::newRow("open, parent, cancelled") << false << true << "b.css" << false << "" << "untouched";
    QTest::newRow("open, no parent") << false << false << "b.css" << true << "b.css" << "All files (*)";
    QTest::newRow("open, no parent, cancelled") << false << false << "b.css" << false << "" << "untouched";
    QTest::newRow("save, parent, new name") << true << true << "new.css" << true << "new.css" << "untouched";
    QTest::newRow("save, parent, cancelled") << true << true << "new.css" << false << "" << "untouched";
    QTest::newRow("save, no parent, new name") << true << false << "new.css" << true << "new.css" << "All files (*)";
}

void TestFileDialog::singleFileChoices()
{
    QFETCH(bool, save);
    QFETCH(bool, withParent);
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, expected);
    QFETCH(QString, expectedFilter);

    Seen seen;
    // "All files (*)" is selected in each row, even in those that expect it not to be reported, so
    // "untouched" there shows that the wrapper left the variable alone.
    ModalAnswerer answerer(answerWith({typed, QStringLiteral("All files (*)"), accept}, &seen));
    QString filter = QStringLiteral("untouched");
    QWidget* parent = withParent ? &m_parent : nullptr;
    const QString result =
        save ? FileDialog::getSaveFileName(parent, QStringLiteral("Choose"), m_folder.path(), kFilters, &filter, {})
             : FileDialog::getOpenFileName(parent, QStringLiteral("Choose"), m_folder.path(), kFilters, &filter, {});

    QVERIFY(answerer.answered());
    // An empty name must not go through filePath(), which would give a path inside the folder
    // instead of an empty string.
    QCOMPARE(result, expected.isEmpty() ? QString() : m_folder.filePath(expected));
    QCOMPARE(filter, expectedFilter);
    QCOMPARE(seen.acceptMode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Parent and file mode are checked only for the call over a parent; without one, just the
    // accept mode is compared.
    if (withParent) {
        QCOMPARE(seen.parent, &m_parent);
        QCOMPARE(seen.fileMode, save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    }
    // Nothing is left behind.
    QTRY_VERIFY(!ModalAnswerer::currentModal());
}

void TestFileDialog::severalFilesComeBackInTheDialogsOrder()
{
    for (QWidget* parent : {static_cast<QWidget*>(&m_parent), static_cast<QWidget*>(nullptr)}) {
        Seen seen;
        // Several names are typed in quotes, separated by spaces, and deliberately not in
        // alphabetical order.
        ModalAnswerer answerer(answerWith({QStringLiteral("\"c.css\" \"a.css\" \"b.css\""), QString(), true}, &seen));
        const QStringList result =
            FileDialog::getOpenFileNames(parent, QStringLiteral("Choose"), m_folder.path(), kFilters, nullptr, {});
        QVERIFY(answerer.answered());
        QCOMPARE(result.size(), 3);
        // The order is compared with what the dialog reported, not with the order of typing. The
        // set comparison below then makes sure that the three right files are in it.
        QCOMPARE(result, seen.reported);
        QCOMPARE(QSet<QString>(result.begin(), result.end()),
                 QSet<QString>({m_folder.filePath("a.css"), m_folder.filePath("b.css"), m_folder.filePath("c.css")}));
        if (parent)
            QCOMPARE(seen.fileMode, QFileDialog::ExistingFiles);
    }
}

void TestFileDialog::cancelledChoiceOfSeveralFilesIsEmpty()
{
    Seen seen;
    ModalAnswerer answerer(answerWith({QString(), QString(), false}, &seen));
    QVERIFY(FileDialog::getOpenFileNames(&m_parent, QString(), m_folder.path(), QString(), nullptr, {}).isEmpty());
    // Without this check, an empty list from a dialog that never opened would pass as a cancelled
    // choice.
    QVERIFY(answerer.answered());
}

STRUMBRELLA_TEST_MAIN(TestFileDialog)
#include "tst_FileDialog.moc"
