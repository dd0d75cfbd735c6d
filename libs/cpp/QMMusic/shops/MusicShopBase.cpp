#include <QMMusic/shops/MusicShopBase.h>

#include <QMMusic/shops/ShopHosts.h>

namespace QMMusic {

namespace {
std::optional<QLocale::Country> countryOverride;
}  // namespace

MusicShopBase::MusicShopBase(QObject* parent)
    : QObject(parent)
{
}

QLocale::Country MusicShopBase::country()
{
    return countryOverride ? *countryOverride : QLocale::system().country();
}

void MusicShopBase::setCountryOverride(std::optional<QLocale::Country> country)
{
    countryOverride = country;
}

void MusicShopBase::chooseLinks(const StoreNodes& nodes, const Articles& articles)
{
    setStoreLinks(ShopHosts::UnitedStatesStore, nodes.unitedStates);
    setArticle(ShopHosts::EnglishEncyclopedia, articles.english);

    // Only the country counts, never the language: French-speaking Switzerland shops in
    // German, French-speaking Canada in Canada with the English article.
    switch (country()) {
    case QLocale::France:
        setStoreLinks(ShopHosts::FrenchStore, nodes.france);
        setArticle(ShopHosts::FrenchEncyclopedia, articles.french);
        break;
    case QLocale::Germany:
    case QLocale::Switzerland:
    case QLocale::Austria:
        setStoreLinks(ShopHosts::GermanStore, nodes.germany);
        setArticle(ShopHosts::GermanEncyclopedia, articles.german);
        break;
    case QLocale::UnitedKingdom:
        setStoreLinks(ShopHosts::BritishStore, nodes.unitedKingdom);
        break;
    case QLocale::Canada:
        setStoreLinks(ShopHosts::CanadianStore, nodes.canada);
        break;
    default:
        break;
    }
}

void MusicShopBase::setStoreLinks(const char* host, const int (&nodes)[5])
{
    const auto link = [host](int node) {
        return QLatin1String(host) + QLatin1Char('/') + QLatin1String(ShopHosts::StoreTag)
               + QLatin1String("?_encoding=UTF8&node=") + QString::number(node);
    };
    m_strMustHaveUrl = link(nodes[0]);
    m_strNiceToHaveUrl = link(nodes[1]);
    m_strReadUrl = link(nodes[2]);
    m_strHearUrl = link(nodes[3]);
    m_strSeeUrl = link(nodes[4]);
}

void MusicShopBase::setArticle(const char* host, const char* title)
{
    m_strWikipediaUrl = QLatin1String(host) + QLatin1String("/wiki/") + QString::fromUtf8(title);
}

}  // namespace QMMusic
