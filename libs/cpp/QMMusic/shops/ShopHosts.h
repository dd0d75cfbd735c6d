#pragma once

// Where the music shops of the instrument pages point. A store link is a storefront host,
// "/" + its tag, then "?_encoding=UTF8&node=" + the page's node; an encyclopedia link is the
// edition's host, then "/wiki/" + the article title. The storefronts are stand-ins under a
// reserved domain and their tag names the store's search page (no affiliate tag).
namespace QMMusic::ShopHosts {

constexpr char UnitedStatesStore[] = "http://us.musicstore.example";
constexpr char GermanStore[] = "http://de.musicstore.example";
constexpr char FrenchStore[] = "http://fr.musicstore.example";
constexpr char BritishStore[] = "http://uk.musicstore.example";
constexpr char CanadianStore[] = "http://ca.musicstore.example";
constexpr char StoreTag[] = "search";

constexpr char EnglishEncyclopedia[] = "http://en.wikipedia.org";
constexpr char GermanEncyclopedia[] = "http://de.wikipedia.org";
constexpr char FrenchEncyclopedia[] = "http://fr.wikipedia.org";

}  // namespace QMMusic::ShopHosts
