#pragma once

#include <QMMusic/shops/MusicShopBase.h>
#include <QMMusic/shops/ShopHosts.h>

#include <QLocale>
#include <QString>

// What the instrument pages' shop entries must open: the storefront a country shops at, the
// store and encyclopedia links, and a way to pretend the system's country.
namespace ShopLinks {

enum Storefront { UnitedStates, Germany, France, UnitedKingdom, Canada };

struct CountryCase
{
    QLocale::Country country;
    Storefront storefront;
    int articleLanguage;  // 0 English, 1 German, 2 French
};

inline QString storeLink(Storefront storefront, int node)
{
    static const char* const hosts[5] = {QMMusic::ShopHosts::UnitedStatesStore, QMMusic::ShopHosts::GermanStore,
                                         QMMusic::ShopHosts::FrenchStore, QMMusic::ShopHosts::BritishStore,
                                         QMMusic::ShopHosts::CanadianStore};
    return QStringLiteral("%1/%2?_encoding=UTF8&node=%3")
        .arg(QLatin1String(hosts[storefront]), QLatin1String(QMMusic::ShopHosts::StoreTag))
        .arg(node);
}

// The article in the language (0 English, 1 German, 2 French); the title in UTF-8.
inline QString articleLink(int language, const char* title)
{
    static const char* const hosts[3] = {QMMusic::ShopHosts::EnglishEncyclopedia,
                                         QMMusic::ShopHosts::GermanEncyclopedia,
                                         QMMusic::ShopHosts::FrenchEncyclopedia};
    return QLatin1String(hosts[language]) + QLatin1String("/wiki/") + QString::fromUtf8(title);
}

// Pretends the system's regional country for as long as it lives.
class CountryOverride
{
public:
    explicit CountryOverride(QLocale::Country country) { QMMusic::MusicShopBase::setCountryOverride(country); }
    ~CountryOverride() { QMMusic::MusicShopBase::setCountryOverride(std::nullopt); }
    CountryOverride(const CountryOverride&) = delete;
    CountryOverride& operator=(const CountryOverride&) = delete;
};

}  // namespace ShopLinks
