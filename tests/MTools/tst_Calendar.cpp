/*
 * Checks the date, moon and duration functions of MTools against fixed tables, then checks the
 * delays against a running event loop. The tables concentrate on borders: the first and last day
 * of a sign, the day before a birthday, the last millisecond of a day. The delay tests queue work
 * first and then wait, so the work can run only if the wait itself processes events. Their small
 * time values matter relative to each other, not by themselves.
 */
#include <TestMain.h>

#include <MTools/Calendar.h>
#include <MTools/Delay.h>

#include <QElapsedTimer>

class TestCalendar : public QObject
{
    Q_OBJECT

private slots:
    void dayAndMonthNames_data();
    void dayAndMonthNames();
    void ageInYears_data();
    void ageInYears();
    void zodiacSign_data();
    void zodiacSign();
    void zodiacSymbolNeedsTheExactName_data();
    void zodiacSymbolNeedsTheExactName();
    void moon_data();
    void moon();
    void durationsAsClockTimes_data();
    void durationsAsClockTimes();
    void delayObjectKeepsTheEventLoopRunning();
    void delayOfZeroReturnsAfterPendingEvents();
    void nestedDelaysReturnInnermostFirst();
};

void TestCalendar::dayAndMonthNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::newRow("-1") << -1 << "Unknown" << "Unknown";
    // Days count from 0 and months from 1, so the same index 0 is Monday but no month, and 7 is
    // July but no day.
    QTest::newRow("0") << 0 << "Monday" << "Unknown";
    QTest::newRow("1") << 1 << "Tuesday" << "January";
    QTest::newRow("6") << 6 << "Sunday" << "June";
    QTest::newRow("7") << 7 << "Unknown" << "July";
    QTest::newRow("12") << 12 << "Unknown" << "December";
    QTest::newRow("13") << 13 << "Unknown" << "Unknown";
}

void TestCalendar::dayAndMonthNames()
{
    QFETCH(int, index);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QCOMPARE(MTools::dayName(index), day);
    QCOMPARE(MTools::monthName(index), month);
}

void TestCalendar::ageInYears_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("age");
    // 2024 - 2000 is 24, less one because 16 June has not been reached on 15 June.
    QTest::newRow("birthday tomorrow") << QDate(2000, 6, 16) << 23;
    QTest::newRow("birthday today") << QDate(2000, 6, 15) << 24;
    // The month decides before the day: 31 is greater than 15, yet a May birthday has passed. The
    // July row shows the opposite case.
    QTest::newRow("earlier month") << QDate(2000, 5, 31) << 24;
    QTest::newRow("later month") << QDate(2000, 7, 1) << 23;
    QTest::newRow("born today") << QDate(2024, 6, 15) << 0;
}

void TestCalendar::ageInYears()
{
    QFETCH(QDate, birth);
    QFETCH(int, age);
    // The current date is passed in, so the expected ages do not change as time goes by.
    QCOMPARE(MTools::ageInYears(birth, QDate(2024, 6, 15)), age);
}

void TestCalendar::zodiacSign_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QString>("sign");
    QTest::newRow("21 March") << QDate(1990, 3, 21) << "Aries";
    QTest::newRow("20 April") << QDate(1990, 4, 20) << "Aries";
    QTest::newRow("21 April") << QDate(1990, 4, 21) << "Taurus";
    QTest::newRow("21 June") << QDate(1990, 6, 21) << "Gemini";
    QTest::newRow("23 August") << QDate(1990, 8, 23) << "Leo";
    QTest::newRow("21 December") << QDate(1990, 12, 21) << "Sagittarius";
    // This sign runs across the new year, from 22 December to 23 January, so the rows test both of
    // its ends and both sides of the year change.
    QTest::newRow("22 December") << QDate(1990, 12, 22) << "Capricom";
    QTest::newRow("31 December") << QDate(1990, 12, 31) << "Capricom";
    QTest::newRow("1 January") << QDate(1990, 1, 1) << "Capricom";
    QTest::newRow("23 January") << QDate(1990, 1, 23) << "Capricom";
    QTest::newRow("24 January") << QDate(1990, 1, 24) << "Aquarius";
    QTest::newRow("19 February") << QDate(1990, 2, 19) << "Aquarius";
    QTest::newRow("20 February") << QDate(1990, 2, 20) << "Pisces";
    // A leap-day birthday belongs to Pisces whatever the current year is.
    QTest::newRow("29 February") << QDate(2000, 2, 29) << "Pisces";
    QTest::newRow("invalid") << QDate() << "";
}

void TestCalendar::zodiacSign()
{
    QFETCH(QDate, birth);
    QFETCH(QString, sign);
    QCOMPARE(MTools::zodiacSign(birth), sign);
}

void TestCalendar::zodiacSymbolNeedsTheExactName_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("Aries") << "Aries" << "The Ram";
    QTest::newRow("goat") << "Capricom" << "The Sea-Goat";
    QTest::newRow("Pisces") << "Pisces" << "The Fishes";
    // Names are matched exactly, including case, and an unknown name gives an empty text. The
    // spelling must therefore equal what zodiacSign() returns.
    QTest::newRow("lower case") << "aries" << "";
    QTest::newRow("goat spelled with r") << "Capricorn" << "";
    QTest::newRow("empty") << "" << "";
}

void TestCalendar::zodiacSymbolNeedsTheExactName()
{
    QFETCH(QString, sign);
    QFETCH(QString, symbol);
    QCOMPARE(MTools::zodiacSymbol(sign), symbol);
}

void TestCalendar::moon_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("phase");
    QTest::newRow("6 January 2000") << QDate(2000, 1, 6) << 0 << 0;
    QTest::newRow("11 January 2024") << QDate(2024, 1, 11) << 0 << 0;
    // 15 days after the age 0 row of 6 January 2000. In the same way, 25 January 2024 lies 14 days
    // after 11 January.
    QTest::newRow("21 January 2000") << QDate(2000, 1, 21) << 15 << 5;
    QTest::newRow("25 January 2024") << QDate(2024, 1, 25) << 14 << 4;
    // A date before the 2000 rows must still give an age that is not negative.
    QTest::newRow("3 January 1965") << QDate(1965, 1, 3) << 1 << 1;
    QTest::newRow("27 January 2000") << QDate(2000, 1, 27) << 21 << 7;
    QTest::newRow("28 January 2000") << QDate(2000, 1, 28) << 22 << 6;
}

void TestCalendar::moon()
{
    QFETCH(QDate, date);
    QFETCH(int, age);
    QFETCH(int, phase);
    QCOMPARE(MTools::moonAge(date), age);
    QCOMPARE(MTools::moonPhase(date), phase);
}

void TestCalendar::durationsAsClockTimes_data()
{
    QTest::addColumn<qint64>("msecs");
    QTest::addColumn<QTime>("time");
    // Division to whole seconds drops the fraction towards zero, so -1 ms becomes 0 s and is still
    // a clock time, while -1000 ms becomes -1 s and is not.
    QTest::newRow("-1 ms") << qint64(-1) << QTime(0, 0, 0);
    QTest::newRow("zero") << qint64(0) << QTime(0, 0, 0);
    // 3723456 ms is 3723 s, which is 1 * 3600 + 2 * 60 + 3; the 456 ms are dropped.
    QTest::newRow("1:02:03.456") << qint64(3723456) << QTime(1, 2, 3);
    QTest::newRow("just under a day") << qint64(86399999) << QTime(23, 59, 59);
    // An invalid QTime in this column means that no clock time can show the duration; 23:59:59 is
    // the last one that can be shown.
    QTest::newRow("24 hours") << qint64(86400000) << QTime();
    QTest::newRow("-1 s") << qint64(-1000) << QTime();
}

void TestCalendar::durationsAsClockTimes()
{
    QFETCH(qint64, msecs);
    QFETCH(QTime, time);
    const QTime result = MTools::msecsToTime(msecs);
    QCOMPARE(result.isValid(), time.isValid());
    if (time.isValid())
        QCOMPARE(result, time);
    // Independent of the row. The number of seconds here is far too large for an int, and
    // narrowing it before the range check could yield a time that looks valid.
    QCOMPARE(MTools::msecsToTime(std::numeric_limits<qint64>::max()).isValid(), false);
    QCOMPARE(MTools::usecsToTime(3723456789LL), QTime(1, 2, 3));
    // 700 s is 11 * 60 + 40.
    QCOMPARE(MTools::usecsToTime(700000000LL), QTime(0, 11, 40));
    QCOMPARE(MTools::usecsToTime(86400000000LL).isValid(), false);
}

void TestCalendar::delayObjectKeepsTheEventLoopRunning()
{
    bool fired = false;
    QObject scope;  // the timer goes with the test, whatever happens
    // Due well within the 80 ms wait, so the flag stays false if the wait blocks the thread
    // instead of processing events.
    QTimer::singleShot(10, &scope, [&fired] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    MTools::Delay delay;
    QCOMPARE(delay.wait(80), 0);
    QVERIFY(fired);
    // Five milliseconds less than requested, which leaves room for timers that fire slightly
    // early.
    QVERIFY(clock.elapsed() >= 75);
}

void TestCalendar::delayOfZeroReturnsAfterPendingEvents()
{
    bool delivered = false;
    QObject scope;
    // A queued call is only posted here and runs when events are processed, so a wait of 0 that
    // returned at once would leave the flag false.
    QMetaObject::invokeMethod(&scope, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    MTools::Delay delay;
    QCOMPARE(delay.wait(0), 0);
    QVERIFY(delivered);
}

void TestCalendar::nestedDelaysReturnInnermostFirst()
{
    QStringList order;
    QObject scope;
    // Fires during the outer delay and starts a longer one inside it. The outer delay is due at 10
    // ms, but its call lies below the inner one on the stack and cannot return until that one has,
    // at about 35 ms.
    QTimer::singleShot(5, &scope, [&order] {
        MTools::delay(30);
        order << QStringLiteral("inner");
    });
    MTools::delay(10);
    order << QStringLiteral("outer");
    QCOMPARE(order, QStringList({QStringLiteral("inner"), QStringLiteral("outer")}));
}

STRUMBRELLA_TEST_MAIN(TestCalendar)
#include "tst_Calendar.moc"
