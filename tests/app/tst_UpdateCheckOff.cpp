/*
 * Starts the application with its stored update setting off and a last check dated thirty days
 * back, then runs two slots against one loopback server. The first expects no request; the second
 * triggers the check by hand and answers its dialog. Qt Test runs slots in declaration order, and
 * the second needs the listening server and the reply set up by the first.
 */
#include "UpdateCheckFixture.h"

#include <LoopbackHttpServer.h>
#include <ModalAnswerer.h>
#include <TestEnvironment.h>

#include <AppUpdateDialog.h>
#include <Application.h>

#include <QCheckBox>
#include <QSettings>
#include <QtTest>

using namespace UpdateCheckFixture;
using TestSupport::LoopbackHttpServer;
using TestSupport::ModalAnswerer;

// With "checkupdates" off at start, only the manual check asks the host.
class TestUpdateCheckOff : public QObject
{
    Q_OBJECT

private slots:
    void noAutomaticCheck();
    void manualCheckStillWorks();

private:
    LoopbackHttpServer server;
};

void TestUpdateCheckOff::noAutomaticCheck()
{
    QVERIFY(server.listen());
    pointApplicationAt(server, 300);
    server.setReply(primaryPath(), releaseAnswer(1));
    // Waiting this way keeps the event loop running, so a check started by a timer would still
    // show up.
    QTest::qWait(2600);
    QCOMPARE(server.requestCount(), 0);
    QCOMPARE(lastCheckText(), dayText(-30));
}

void TestUpdateCheckOff::manualCheckStillWorks()
{
    // Starts true, and a missing box counts as checked, so the test fails unless an unchecked box
    // was really seen.
    bool boxChecked = true;
    ModalAnswerer answerer(ModalAnswerer::inspectThen(
                               [&](QWidget* modal) {
                                   auto* box = modal->findChild<QCheckBox*>();
                                   boxChecked = !box || box->isChecked();
                               },
                               ModalAnswerer::clickButton(QStringLiteral("No"))),
                           3000);
    QMWidgets::App::instance()->slotCheckUpdate();
    QVERIFY(answerer.answered());
    QCOMPARE(answerer.modalClassName(), QStringLiteral("AppUpdateDialog"));
    QVERIFY(!boxChecked);
    QCOMPARE(server.requests(), QStringList{primaryPath()});
    QCOMPARE(AppUpdateDialog::checkUpdatesOnStart(), false);
}

int main(int argc, char** argv)
{
    TestSupport::prepareEnvironment();
    {
        // The inner scope destroys QSettings, which writes out its changes, before Application is
        // constructed.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zarvell"),
                           QStringLiteral("Strumbrella"));
        settings.setValue(QStringLiteral("Strumbrella/checkupdates"), false);
        settings.setValue(QStringLiteral("Strumbrella/LastUpdateCheck"), dayText(-30));
    }
    Application application(argc, argv, QStringLiteral("Zarvell"), QStringLiteral("Strumbrella"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.3"));
    TestUpdateCheckOff test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_UpdateCheckOff.moc"
