// The placeholder web view: its heading, its relayed signals and the translation link.
#include <TestMain.h>

#include <QMWidgets/web/NativeWebView.h>
#include <QMWidgets/web/NativeWebViewInternal.h>

using QMWidgets::NativeWebView;

// The link builder is tested as a plain string function. The other two tests find the
// NativeWebViewInternal child: one checks that loading leaves its text alone, the other calls its
// slots and listens for the matching signals on the outer view.
class TestNativeWebView : public QObject
{
    Q_OBJECT

private slots:
    void translationLinkKeepsThePageAsItIs_data();
    void translationLinkKeepsThePageAsItIs();
    void showsOnlyTheHeadingWhateverIsLoaded();
    void relaysWhatTheInsideReports();
};

void TestNativeWebView::translationLinkKeepsThePageAsItIs_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("tail");
    // The page goes in unencoded, so its own "&b=2" stands among the link's parameters. The target
    // language appears twice, as hl and as tl.
    QTest::newRow("page with a query") << "page.html?a=1&b=2" << "de" << "en"
                                       << "/translate?hl=en&u=page.html?a=1&b=2&sl=de&tl=en";
    QTest::newRow("blanks stay") << "http://x.example/a b" << "ru" << "de"
                                 << "/translate?hl=de&u=http://x.example/a b&sl=ru&tl=de";
    // Empty arguments keep all four parameters in place with nothing after the equals sign.
    QTest::newRow("empty") << "" << "" << "" << "/translate?hl=&u=&sl=&tl=";
}

void TestNativeWebView::translationLinkKeepsThePageAsItIs()
{
    QFETCH(QString, page);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, tail);
    QCOMPARE(NativeWebView::translationUrl(page, source, target), "https://translate.zarvell.example" + tail);
}

void TestNativeWebView::showsOnlyTheHeadingWhateverIsLoaded()
{
    NativeWebView view(nullptr);
    view.resize(300, 200);
    view.show();
    auto* inside = view.findChild<QMWidgets::NativeWebViewInternal*>();
    QVERIFY(inside);
    QCOMPARE(inside->parentWidget(), &view);
    // The inner widget covers the whole view, here 300 x 200, so it has to follow a resize.
    QCOMPARE(inside->geometry(), view.rect());
    const QString heading = QStringLiteral("<CENTER><H1>TODO: IMPLEMENT!!!!</H1><CENTER>");
    QCOMPARE(inside->text(), heading);

    // The spy is connected before both load calls, so a start signal from either would be counted.
    QSignalSpy started(&view, &NativeWebView::loadStart);
    view.load(QStringLiteral("http://127.0.0.1:1/"));
    view.loadTranslated(QStringLiteral("page.html"), QStringLiteral("de"), QStringLiteral("en"));
    QCOMPARE(inside->text(), heading);
    QCOMPARE(started.count(), 0);
}

void TestNativeWebView::relaysWhatTheInsideReports()
{
    NativeWebView view(nullptr);
    auto* inside = view.findChild<QMWidgets::NativeWebViewInternal*>();
    QSignalSpy started(&view, &NativeWebView::loadStart);
    QSignalSpy finished(&view, &NativeWebView::loadFinish);
    QSignalSpy failed(&view, &NativeWebView::loadError);
    QSignalSpy moved(&view, &NativeWebView::urlChanged);

    const QString url = QStringLiteral("http://page.example/");
    const QString html = QStringLiteral("<p>x</p>");
    // Slots are called by name, which works whatever their access. The call returns false if the
    // name or argument types do not match, so a renamed slot fails here. Everything runs in one
    // thread, so the signals have arrived before the counts are read.
    QVERIFY(QMetaObject::invokeMethod(inside, "slotLoadStart", Q_ARG(QString, url), Q_ARG(QString, html)));
    QVERIFY(QMetaObject::invokeMethod(inside, "slotLoadFinish", Q_ARG(QString, url), Q_ARG(QString, html)));
    QVERIFY(QMetaObject::invokeMethod(inside, "slotLoadError"));
    QVERIFY(QMetaObject::invokeMethod(inside, "slotUrlChanged", Q_ARG(QString, url)));

    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first(), QVariantList({url, html}));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first(), QVariantList({url, html}));
    QCOMPARE(failed.count(), 1);
    // Exactly one: the start and finish reports above carry an address too, but must not count as
    // a change of address.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first(), QVariantList({url}));
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code is included at
// the end, after the definition.
STRUMBRELLA_TEST_MAIN(TestNativeWebView)
#include "tst_NativeWebView.moc"
