// The about box's legal notices name every library the program links directly, each with the
// licence it is used under; a library linked later without a notice fails here.
#include "Application.h"
#include "LinkedLibraries.h"
#include "TestMain.h"
#include "WidgetLookup.h"

#include <QMWidgets/dialogs/AboutDialog.h>

#include <QProcess>
#include <QTextBrowser>

namespace {

// The libraries the program's dynamic section asks for, but for the sanitizers' run-time
// libraries, which only the checked build links.
QStringList neededLibraries()
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("--dynamic"), TestSupport::buildPath(QStringLiteral(STRUMBRELLA_PROGRAM_PATH))});
    if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0)
        return {};
    const QRegularExpression needed(QStringLiteral("\\(NEEDED\\).*\\[(.+)\\]"));
    const QRegularExpression sanitizer(QStringLiteral("^lib[a-z]+san\\.so"));
    QStringList libraries;
    for (const QString& line : QString::fromLatin1(readelf.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString library = needed.match(line).captured(1);
        if (!library.isEmpty() && !library.contains(sanitizer))
            libraries << library;
    }
    return libraries;
}

const LinkedLibraries::Library* tableRow(const QString& soname)
{
    for (const LinkedLibraries::Library& library : LinkedLibraries::libraries()) {
        if (soname == QLatin1String(library.soname))
            return &library;
    }
    return nullptr;
}

}  // namespace

class TestLegalNotices : public QObject
{
    Q_OBJECT

private slots:
    void everyLinkedLibraryIsInTheTable()
    {
        const QStringList needed = neededLibraries();
        QVERIFY2(needed.contains(QStringLiteral("libQt5Core.so.5")), qPrintable(needed.join(QLatin1Char(' '))));
        for (const QString& library : needed)
            QVERIFY2(tableRow(library), qPrintable(library + QStringLiteral(" is linked but has no notice")));
    }

    void noticesNameEachLibraryWithItsLicence_data()
    {
        QTest::addColumn<QString>("soname");
        for (const LinkedLibraries::Library& library : LinkedLibraries::libraries())
            QTest::newRow(library.soname) << QString::fromLatin1(library.soname);
    }

    // As the reader finds them: the about box switched to its notices, one paragraph a library.
    void noticesNameEachLibraryWithItsLicence()
    {
        QFETCH(QString, soname);
        QMWidgets::AboutDialog dialog(nullptr);
        dialog.show();
        QTest::mouseClick(TestSupport::buttonWithText(&dialog, QStringLiteral("&Legal Notices")), Qt::LeftButton);
        auto* browser = dialog.findChild<QTextBrowser*>();
        QVERIFY(browser && browser->isVisible());
        const QString notices = browser->toPlainText();
        const QStringList paragraphs = notices.split(QRegularExpression(QStringLiteral("\\n\\s*\\n")));
        QVERIFY2(LinkedLibraries::namedWithLicence(paragraphs, *tableRow(soname)), qPrintable(notices));
    }
};

STRUMBRELLA_TEST_MAIN_WITH_APP(Application, TestLegalNotices)
#include "tst_LegalNotices.moc"
