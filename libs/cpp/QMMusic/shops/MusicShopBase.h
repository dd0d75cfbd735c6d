#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

#include <optional>

namespace QMMusic {

// The six links behind the shop entries of an instrument page's More menu: five pages of an
// online music store and the instrument's encyclopedia article. Each instrument's shop
// chooses them once, in its constructor, by the country of the system's regional settings.
class MusicShopBase : public QObject
{
    Q_OBJECT
public:
    explicit MusicShopBase(QObject* parent);

    QString mustHaveUrl() const { return m_strMustHaveUrl; }
    QString niceToHaveUrl() const { return m_strNiceToHaveUrl; }
    QString readUrl() const { return m_strReadUrl; }
    QString hearUrl() const { return m_strHearUrl; }
    QString seeUrl() const { return m_strSeeUrl; }
    QString wikipediaUrl() const { return m_strWikipediaUrl; }

    // The country that decides the links: the system locale's, or the one a test pretends.
    static QLocale::Country country();
    static void setCountryOverride(std::optional<QLocale::Country> country);

protected:
    // Store nodes of "Must Have", "Nice to Have", "Read", "Hear" and "See" on each storefront.
    struct StoreNodes
    {
        int unitedStates[5];
        int germany[5];
        int france[5];
        int unitedKingdom[5];
        int canada[5];
    };
    // Article titles, UTF-8.
    struct Articles
    {
        const char* english;
        const char* german;
        const char* french;
    };

    // Sets all six links for the country of country().
    void chooseLinks(const StoreNodes& nodes, const Articles& articles);
    // Austria, Germany and Switzerland shop at the German storefront.
    static bool shopsInGerman(QLocale::Country country);
    static QString storeLink(const char* host, int node);

    QString m_strMustHaveUrl;
    QString m_strNiceToHaveUrl;
    QString m_strReadUrl;
    QString m_strHearUrl;
    QString m_strSeeUrl;
    QString m_strWikipediaUrl;

private:
    void setStoreLinks(const char* host, const int (&nodes)[5]);
    void setArticle(const char* host, const char* title);
};

}  // namespace QMMusic
