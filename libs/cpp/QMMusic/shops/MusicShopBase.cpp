/*
 * Turns a country into a shop's six links. A subclass constructor passes its node table and
 * article titles to chooseLinks(), which fills in the United States store and English article
 * first and then overwrites what the country changes. The country comes from country(), where an
 * override shared by all shops goes before the system locale.
 */
#include <QMMusic/shops/MusicShopBase.h>

#include <QMMusic/shops/ShopHosts.h>

namespace QMMusic {

namespace {
// Empty means the system locale decides. A change reaches only shops constructed afterwards, since
// finished links are not recomputed.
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
    // These defaults stay for a country without a case below. The United Kingdom and Canada
    // replace only the store links and so keep the English article.
    setStoreLinks(ShopHosts::UnitedStatesStore, nodes.unitedStates);
    setArticle(ShopHosts::EnglishEncyclopedia, articles.english);

    // Only the country counts, never the language: French-speaking Switzerland shops in
    // German, French-speaking Canada in Canada with the English article.
    const QLocale::Country here = country();
    if (shopsInGerman(here)) {
        // A node of 0 still yields a link here; DombraShop overwrites those entries after this
        // call returns.
        setStoreLinks(ShopHosts::GermanStore, nodes.germany);
        setArticle(ShopHosts::GermanEncyclopedia, articles.german);
        return;
    }
    switch (here) {
    case QLocale::France:
        setStoreLinks(ShopHosts::FrenchStore, nodes.france);
        setArticle(ShopHosts::FrenchEncyclopedia, articles.french);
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

bool MusicShopBase::shopsInGerman(QLocale::Country country)
{
    return country == QLocale::Germany || country == QLocale::Switzerland || country == QLocale::Austria;
}

QString MusicShopBase::storeLink(const char* host, int node)
{
    return QLatin1String(host) + QLatin1Char('/') + QLatin1String(ShopHosts::StoreTag)
           + QLatin1String("?_encoding=UTF8&node=") + QString::number(node);
}

void MusicShopBase::setStoreLinks(const char* host, const int (&nodes)[5])
{
    // The position in the row decides the link, so the tables must keep this order.
    m_strMustHaveUrl = storeLink(host, nodes[0]);
    m_strNiceToHaveUrl = storeLink(host, nodes[1]);
    m_strReadUrl = storeLink(host, nodes[2]);
    m_strHearUrl = storeLink(host, nodes[3]);
    m_strSeeUrl = storeLink(host, nodes[4]);
}

void MusicShopBase::setArticle(const char* host, const char* title)
{
    // Titles can hold non-ASCII letters, as in "Balalaïka"; read as Latin-1, the two bytes of "ï"
    // would become two wrong characters.
    m_strWikipediaUrl = QLatin1String(host) + QLatin1String("/wiki/") + QString::fromUtf8(title);
}

}  // namespace QMMusic
