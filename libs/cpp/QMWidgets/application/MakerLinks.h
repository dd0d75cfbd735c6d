#pragma once

// Addresses of the maker's sites and services, kept in one place. The hosts are
// stand-ins under a reserved domain that never resolves.
namespace QMWidgets::MakerLinks {

constexpr char SiteRoot[] = "http://www.zarvell.example";
constexpr char ContactAddress[] = "contact@zarvell.example";
// The app store page of an application is AppStoreRoot + "/app/<name>/<id>".
constexpr char AppStoreRoot[] = "https://store.zarvell.example";
// Path and query of a join link after the site root: %1 the application name, %2 the network.
constexpr char JoinPathTemplate[] = "/apps/appscontrol/index.php?app=%1&social=%2";
// Web-page translation service of the web view (which loads nothing on this platform).
constexpr char TranslationService[] = "https://translate.zarvell.example";

// Web roots of the update service, asked in this order (no trailing "/").
constexpr char UpdateHost[] = "http://update.zarvell.example";
constexpr char UpdateFallbackHost[] = "http://update2.zarvell.example";
// The first-start counter's two server roots and its request path, each as base64 of big-endian
// UTF-16: "http://count.zarvell.example", "http://count2.zarvell.example",
// "/apps/appscontrol/appcounter.php?appname=".
constexpr char CounterRootEncoded[] = "AGgAdAB0AHAAOgAvAC8AYwBvAHUAbgB0AC4AegBhAHIAdgBlAGwAbAAuAGUAeABhAG0AcABsAGU=";
constexpr char CounterRoot2Encoded[] = "AGgAdAB0AHAAOgAvAC8AYwBvAHUAbgB0ADIALgB6AGEAcgB2AGUAbABsAC4AZQB4AGEAbQBwAGwAZQ==";
constexpr char CounterPathEncoded[] =
    "AC8AYQBwAHAAcwAvAGEAcABwAHMAYwBvAG4AdAByAG8AbAAvAGEAcABwAGMAbwB1AG4AdABlAHIALgBwAGgAcAA/AGEAcABwAG4AYQBtAGUAPQ==";

}  // namespace QMWidgets::MakerLinks
