// The date widget: its year range relative to today, its setters, reads and change reports.
#include <TestMain.h>

#include <QMWidgets/pickers/DateWidget.h>

#include <QComboBox>
#include <QSignalSpy>

using QMWidgets::DateWidget;

namespace {
// Read from the system clock at each call, so the rows built on it move with the calendar.
int thisYear()
{
    return QDate::currentDate().year();
}

// The three boxes in their order in the row: day, month, year.
QList<QComboBox*> boxes(DateWidget* widget)
{
    // findChildren() returns the boxes in child order, which need not be screen order, so they are
    // sorted by x. The positions mean something only once the layout has run, so callers show the
    // widget first.
    QList<QComboBox*> found = widget->findChildren<QComboBox*>();
    std::sort(found.begin(), found.end(), [](QComboBox* a, QComboBox* b) { return a->x() < b->x(); });
    return found;
}
}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name.
class TestDateWidget : public QObject
{
    Q_OBJECT

private slots:
    void yearsRunBackFromTheOffsetYear_data();
    void yearsRunBackFromTheOffsetYear();
    void freshWidgetReadsFirstDayFirstMonthNoYear();
    void setYearSelectsListedYearsOnly_data();
    void setYearSelectsListedYearsOnly();
    void dayAndMonthSetters_data();
    void dayAndMonthSetters();
    void eachChangingSetterReportsOnce();
    void resetIsSilent();
    void userChoiceIsReported();
    void monthAndYearCanBeHidden();
};

void TestDateWidget::yearsRunBackFromTheOffsetYear_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("newest");
    QTest::newRow("this year") << 0 << thisYear();
    // The offset counts from the current year, so subtracting that year pins the newest entry to
    // 2014. In 2024 the offset would be -10.
    QTest::newRow("as built in 2014") << 2014 - thisYear() << 2014;
    QTest::newRow("ten years back") << -10 << thisYear() - 10;
    QTest::newRow("five years ahead") << 5 << thisYear() + 5;
}

void TestDateWidget::yearsRunBackFromTheOffsetYear()
{
    QFETCH(int, offset);
    QFETCH(int, newest);
    DateWidget widget(offset, nullptr);
    widget.show();
    QComboBox* years = boxes(&widget).at(2);
    // One empty entry plus 131 years. With 2014 as the newest, index 1 is 2014 and index 131 is
    // 2014 - 130 = 1884.
    QCOMPARE(years->count(), 132);
    QCOMPARE(years->itemText(0), QString());
    QCOMPARE(years->itemText(1), QString::number(newest));
    QCOMPARE(years->itemText(131), QString::number(newest - 130));
    widget.setYear(newest - 130);
    QCOMPARE(widget.year(), newest - 130);
    // One year past the newest is not in the list, so the earlier choice is cleared and the year
    // reads -1.
    widget.setYear(newest + 1);
    QCOMPARE(widget.year(), -1);
}

void TestDateWidget::freshWidgetReadsFirstDayFirstMonthNoYear()
{
    DateWidget widget(0, nullptr);
    widget.show();
    // The day and month lists have no empty entry, so their first entries read as 1. The year list
    // starts with an empty one, which reads as -1.
    QCOMPARE(widget.day(), 1);
    QCOMPARE(widget.month(), 1);
    QCOMPARE(widget.year(), -1);
    QVERIFY(widget.minimumWidth() >= 300);
    const QList<QComboBox*> row = boxes(&widget);
    QCOMPARE(row.at(0)->count(), 31);
    QCOMPARE(row.at(0)->itemText(30), QStringLiteral("31"));
    QCOMPARE(row.at(1)->count(), 12);
    QCOMPARE(row.at(1)->itemText(0), QStringLiteral("January"));
    QCOMPARE(row.at(1)->itemText(11), QStringLiteral("December"));
}

void TestDateWidget::setYearSelectsListedYearsOnly_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("expected");
    // The test pins the newest year to 2014, so the list covers 2014 down to 1884 whatever the
    // current date is.
    QTest::newRow("listed") << 1950 << 1950;
    QTest::newRow("newest") << 2014 << 2014;
    QTest::newRow("oldest") << 1884 << 1884;
    QTest::newRow("after the newest") << 2020 << -1;
    QTest::newRow("before the oldest") << 1883 << -1;
    // Zero and negative years are ignored and leave the 1999 set beforehand, while a positive year
    // outside the list clears the choice to -1.
    QTest::newRow("zero keeps the year") << 0 << 1999;
    QTest::newRow("negative keeps the year") << -1950 << 1999;
}

void TestDateWidget::setYearSelectsListedYearsOnly()
{
    QFETCH(int, year);
    QFETCH(int, expected);
    DateWidget widget(2014 - thisYear(), nullptr);
    // A chosen year to start from lets the rows tell "kept" (1999) from "cleared" (-1).
    widget.setYear(1999);
    widget.setYear(year);
    QCOMPARE(widget.year(), expected);
}

void TestDateWidget::dayAndMonthSetters_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::newRow("zero selects the first") << 0 << 1 << 1;
    QTest::newRow("negative selects the first") << -5 << 1 << 1;
    QTest::newRow("twelve") << 12 << 12 << 12;
    // 31 is a day but not a month, so the same value selects the last day and clears the month. A
    // cleared day or month reads 0, not -1 as the year does.
    QTest::newRow("thirty-one") << 31 << 31 << 0;
    QTest::newRow("beyond both lists") << 40 << 0 << 0;
}

void TestDateWidget::dayAndMonthSetters()
{
    QFETCH(int, value);
    QFETCH(int, day);
    QFETCH(int, month);
    DateWidget widget(0, nullptr);
    // 7 is not expected by any row, so a setter that did nothing would fail.
    widget.setDay(7);
    widget.setMonth(7);
    widget.setDay(value);
    widget.setMonth(value);
    QCOMPARE(widget.day(), day);
    QCOMPARE(widget.month(), month);
}

void TestDateWidget::eachChangingSetterReportsOnce()
{
    DateWidget widget(2014 - thisYear(), nullptr);
    QSignalSpy changed(&widget, SIGNAL(dataChanged()));
    widget.setDay(5);
    QCOMPARE(changed.count(), 1);
    // Setting the value already selected must not report again.
    widget.setDay(5);
    QCOMPARE(changed.count(), 1);
    widget.setMonth(3);
    QCOMPARE(changed.count(), 2);
    widget.setYear(1950);
    QCOMPARE(changed.count(), 3);
    // Zero keeps 1950, so nothing changes and the count stays at 3.
    widget.setYear(0);
    QCOMPARE(changed.count(), 3);
    // 2020 is later than the newest year, 2014. Clearing 1950 is itself a change and is reported.
    widget.setYear(2020);
    QCOMPARE(changed.count(), 4);
}

void TestDateWidget::resetIsSilent()
{
    DateWidget widget(0, nullptr);
    widget.setDay(20);
    widget.setMonth(6);
    widget.setYear(thisYear() - 30);
    // The spy starts after the setters, so its count covers the reset alone.
    QSignalSpy changed(&widget, SIGNAL(dataChanged()));
    widget.reset();
    QCOMPARE(widget.day(), 1);
    QCOMPARE(widget.month(), 1);
    QCOMPARE(widget.year(), -1);
    QCOMPARE(changed.count(), 0);
    // The boxes report again afterwards.
    widget.setDay(2);
    QCOMPARE(changed.count(), 1);
}

void TestDateWidget::userChoiceIsReported()
{
    DateWidget widget(0, nullptr);
    widget.show();
    QSignalSpy changed(&widget, SIGNAL(dataChanged()));
    const QList<QComboBox*> row = boxes(&widget);
    // Down moves a closed box on by one entry: January to February, and the empty year to the
    // newest, which is this year at offset 0. Each key press gives one report.
    QTest::keyClick(row.at(1), Qt::Key_Down);
    QCOMPARE(widget.month(), 2);
    QTest::keyClick(row.at(2), Qt::Key_Down);
    QCOMPARE(widget.year(), thisYear());
    QCOMPARE(changed.count(), 2);
}

void TestDateWidget::monthAndYearCanBeHidden()
{
    DateWidget widget(0, nullptr);
    widget.show();
    // The boxes are fetched while all three are laid out, and the same pointers serve after
    // hiding.
    const QList<QComboBox*> row = boxes(&widget);
    widget.setMonthAndYearHidden(true);
    QVERIFY(row.at(0)->isVisible());
    QVERIFY(!row.at(1)->isVisible());
    QVERIFY(!row.at(2)->isVisible());
    widget.setMonthAndYearHidden(false);
    QVERIFY(row.at(1)->isVisible() && row.at(2)->isVisible());
}

STRUMBRELLA_TEST_MAIN(TestDateWidget)
#include "tst_DateWidget.moc"
