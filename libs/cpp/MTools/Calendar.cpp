#include <MTools/Calendar.h>

#include <QObject>

#include <array>
#include <cmath>

namespace MTools {

namespace {

struct ZodiacRange {
    const char* sign;
    int firstMonth;
    int firstDay;
    int lastMonth;
    int lastDay;
};

// Tested in this order; the goat sign has two ranges because it spans the new year.
constexpr std::array<ZodiacRange, 13> zodiacRanges{{
    {"Aries", 3, 21, 4, 20},
    {"Taurus", 4, 21, 5, 21},
    {"Gemini", 5, 22, 6, 21},
    {"Cancer", 6, 22, 7, 22},
    {"Leo", 7, 23, 8, 23},
    {"Virgo", 8, 24, 9, 23},
    {"Libra", 9, 24, 10, 23},
    {"Scorpio", 10, 24, 11, 22},
    {"Sagittarius", 11, 23, 12, 21},
    {"Capricom", 12, 22, 12, 31},
    {"Capricom", 1, 1, 1, 23},
    {"Aquarius", 1, 24, 2, 19},
    {"Pisces", 2, 20, 3, 20},
}};

int monthDayKey(int month, int day)
{
    return month * 100 + day;
}

QTime clockTime(qint64 hours, qint64 minutes, qint64 seconds)
{
    if (hours < 0 || minutes < 0 || seconds < 0 || hours >= 24)
        return QTime(-1, -1);  // deliberately invalid, never wrapped
    return QTime(static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(seconds), 0);
}

}  // namespace

QString dayName(int index)
{
    switch (index) {
    case 0: return QObject::tr("Monday");
    case 1: return QObject::tr("Tuesday");
    case 2: return QObject::tr("Wednesday");
    case 3: return QObject::tr("Thursday");
    case 4: return QObject::tr("Friday");
    case 5: return QObject::tr("Saturday");
    case 6: return QObject::tr("Sunday");
    default: return QStringLiteral("Unknown");
    }
}

QString monthName(int index)
{
    switch (index) {
    case 1: return QObject::tr("January");
    case 2: return QObject::tr("February");
    case 3: return QObject::tr("March");
    case 4: return QObject::tr("April");
    case 5: return QObject::tr("May");
    case 6: return QObject::tr("June");
    case 7: return QObject::tr("July");
    case 8: return QObject::tr("August");
    case 9: return QObject::tr("September");
    case 10: return QObject::tr("October");
    case 11: return QObject::tr("November");
    case 12: return QObject::tr("December");
    default: return QStringLiteral("Unknown");
    }
}

int ageInYears(const QDate& birth)
{
    return ageInYears(birth, QDate::currentDate());
}

int ageInYears(const QDate& birth, const QDate& today)
{
    const int years = today.year() - birth.year();
    if (today.month() < birth.month())
        return years - 1;
    if (today.month() != birth.month())
        return years;
    return today.day() < birth.day() ? years - 1 : years;
}

// Compared by month and day alone, so a birthday on 29 February is Pisces in every year.
QString zodiacSign(const QDate& birth)
{
    if (!birth.isValid())
        return QString();
    const int key = monthDayKey(birth.month(), birth.day());
    for (const ZodiacRange& range : zodiacRanges) {
        if (key >= monthDayKey(range.firstMonth, range.firstDay)
            && key <= monthDayKey(range.lastMonth, range.lastDay))
            return QString::fromLatin1(range.sign);
    }
    return QString();
}

QString zodiacSymbol(const QString& sign)
{
    if (sign == QLatin1String("Aries")) return QObject::tr("The Ram");
    if (sign == QLatin1String("Taurus")) return QObject::tr("The Bull");
    if (sign == QLatin1String("Gemini")) return QObject::tr("The Twins");
    if (sign == QLatin1String("Cancer")) return QObject::tr("The Crab");
    if (sign == QLatin1String("Leo")) return QObject::tr("The Lion");
    if (sign == QLatin1String("Virgo")) return QObject::tr("The Maiden");
    if (sign == QLatin1String("Libra")) return QObject::tr("The Scales");
    if (sign == QLatin1String("Scorpio")) return QObject::tr("The Scorpion");
    if (sign == QLatin1String("Sagittarius")) return QObject::tr("The Archer");
    if (sign == QLatin1String("Capricom")) return QObject::tr("The Sea-Goat");
    if (sign == QLatin1String("Aquarius")) return QObject::tr("The Water-Bearer");
    if (sign == QLatin1String("Pisces")) return QObject::tr("The Fishes");
    return QString();
}

int moonAge(const QDate& date)
{
    // 0.001 is added before each floor against representation error.
    const double y = date.year();
    const double m = date.month();
    const double d = date.day();
    const double a = std::floor((14 - m) / 12 + 0.001);
    const double b = std::floor((y + 4800 - a) * 1461 * 0.25 + 0.001);
    const double c = std::floor((m - 2 + 12 * a) * 367 / 12 + 0.001);
    const double e = std::floor((y + 4900 - a) * 3 / 400 + 0.001);
    const double x = d - 2447095 + b + c - e - 23743;
    const double period = static_cast<double>(29.530588f);
    return static_cast<int>(std::floor(x - period * std::floor(x / period)));
}

int moonPhase(const QDate& date)
{
    const int age = moonAge(date);
    if (age >= 1 && age <= 6) return 1;
    if (age == 7) return 2;
    if (age >= 8 && age <= 13) return 3;
    if (age == 14) return 4;
    if (age >= 15 && age <= 20) return 5;
    if (age == 21) return 7;
    if (age >= 22 && age <= 27) return 6;
    return 0;
}

QTime msecsToTime(qint64 milliseconds)
{
    return clockTime(milliseconds / 3600000, (milliseconds % 3600000) / 60000, (milliseconds % 60000) / 1000);
}

QTime usecsToTime(qint64 microseconds)
{
    constexpr qint64 hour = 60LL * 60000000LL;
    return clockTime(microseconds / hour, (microseconds % hour) / 60000000, (microseconds % 60000000) / 1000000);
}

}  // namespace MTools
