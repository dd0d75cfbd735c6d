// Owned override cursors against the toolkit's stack, which only ever shows, changes or removes
// its top entry: whatever order the owners set, change and give back their cursors in, the cursor
// in force is the latest owner's, and nothing is left behind.
#include <TestMain.h>

#include <QMWidgets/application/OwnedOverrideCursor.h>

#include <QApplication>
#include <QCursor>

#include <map>
#include <memory>

using QMWidgets::OwnedOverrideCursor;

namespace {

const std::map<QString, Qt::CursorShape>& shapes()
{
    static const std::map<QString, Qt::CursorShape> table = {
        {QStringLiteral("arrow"), Qt::ArrowCursor},
        {QStringLiteral("cross"), Qt::CrossCursor},
        {QStringLiteral("wait"), Qt::WaitCursor},
        {QStringLiteral("busy"), Qt::BusyCursor},
    };
    return table;
}

QString shownCursor()
{
    const QCursor* cursor = QApplication::overrideCursor();
    if (!cursor)
        return QStringLiteral("none");
    for (const auto& shape : shapes()) {
        if (shape.second == cursor->shape())
            return shape.first;
    }
    return QStringLiteral("other");
}

}  // namespace

class TestOwnedOverrideCursor : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    // Steps "owner:cursor" set or change that owner's cursor, "owner:release" gives it back. The
    // owner "other" is code that pushes and pops the toolkit's cursor itself. After each step,
    // the cursor in force ("none" when no override is left).
    void latestOwnerShowsAndNothingIsLeft_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("top owner changes its cursor")
            << QStringList{"a:arrow", "a:cross", "a:release"} << QStringList{"arrow", "cross", "none"};
        QTest::newRow("owner below the top one changes its cursor")
            << QStringList{"a:arrow", "b:cross", "a:wait", "b:release", "a:release"}
            << QStringList{"arrow", "cross", "cross", "wait", "none"};
        QTest::newRow("owner below changes its cursor twice")
            << QStringList{"a:arrow", "b:cross", "a:wait", "a:busy", "b:release", "a:release"}
            << QStringList{"arrow", "cross", "cross", "cross", "busy", "none"};
        QTest::newRow("middle owner changes, then the bottom one leaves")
            << QStringList{"a:arrow", "b:wait", "c:cross", "b:busy", "a:release", "c:release", "b:release"}
            << QStringList{"arrow", "wait", "cross", "cross", "cross", "busy", "none"};
        QTest::newRow("owner below gives its cursor back first")
            << QStringList{"a:arrow", "b:cross", "a:release", "b:release"}
            << QStringList{"arrow", "cross", "cross", "none"};
        QTest::newRow("owners above another's cursor leave it in force")
            << QStringList{"other:busy", "a:arrow", "b:cross", "a:wait", "b:release", "a:release"}
            << QStringList{"busy", "arrow", "cross", "cross", "wait", "busy"};
    }

    void latestOwnerShowsAndNothingIsLeft()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        std::map<QString, std::unique_ptr<OwnedOverrideCursor>> owners;
        QStringList seen;
        for (const QString& step : steps) {
            const QString owner = step.section(QLatin1Char(':'), 0, 0);
            const QString action = step.section(QLatin1Char(':'), 1);
            if (owner == QLatin1String("other")) {
                QApplication::setOverrideCursor(QCursor(shapes().at(action)));
            } else {
                auto& cursor = owners[owner];
                if (!cursor)
                    cursor = std::make_unique<OwnedOverrideCursor>();
                if (action == QLatin1String("release"))
                    cursor->release();
                else
                    cursor->set(QCursor(shapes().at(action)));
            }
            seen << shownCursor();
        }
        QCOMPARE(seen, shown);
    }

    // An owner that is destroyed gives its cursor back as a release would.
    void destroyedOwnerGivesItsCursorBack()
    {
        OwnedOverrideCursor below;
        below.set(QCursor(Qt::ArrowCursor));
        {
            OwnedOverrideCursor above;
            above.set(QCursor(Qt::CrossCursor));
            below.set(QCursor(Qt::WaitCursor));
            QCOMPARE(shownCursor(), QStringLiteral("cross"));
            QVERIFY(above.isSet());
        }
        QCOMPARE(shownCursor(), QStringLiteral("wait"));
        below.release();
        QVERIFY(!below.isSet());
        QCOMPARE(shownCursor(), QStringLiteral("none"));
    }
};

STRUMBRELLA_TEST_MAIN(TestOwnedOverrideCursor)
#include "tst_OwnedOverrideCursor.moc"
