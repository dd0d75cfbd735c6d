/*
 * Turns a locale name or the stored "Language" setting into a supported code and makes it the
 * language of the whole program. The first instance() call builds the single object, whose
 * constructor already runs chooseLanguage() and setLanguage(). The resource prefixes are still
 * empty at that point, so a caller that sets them must call reload() afterwards to have the files
 * loaded from the new places.
 */
#include <QMWidgets/application/TranslationsManager.h>

#include <QMWidgets/application/App.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

namespace QMWidgets {

namespace {
TranslationsManager* g_instance = nullptr;

// Tested in this order; "en" needs no translation and is the fallback.
const char* const kSupportedCodes[] = {"de", "ru", "es", "fr", "hi", "it", "pt", "ko", "ar", "zh_CN"};
}  // namespace

TranslationsManager* TranslationsManager::instance()
{
    if (!g_instance)
        g_instance = new TranslationsManager();
    return g_instance;
}

TranslationsManager::TranslationsManager()
    : m_qtTranslator(new QTranslator(this))
    , m_libsTranslator(new QTranslator(this))
    , m_appTranslator(new QTranslator(this))
{
    App* app = App::instance();
    const QString stored =
        app ? app->setting(QStringLiteral("Language"), QLocale::system().name()).toString() : QLocale::system().name();
    setLanguage(chooseLanguage(stored));
}

QString TranslationsManager::chooseLanguage(const QString& localeOrSetting)
{
    // Matching is by substring and case: "pt_BR" gives "pt", and the country part of "fr_DE" does
    // not count as "de". "zh_TW" holds no listed code and ends as "en".
    for (const char* code : kSupportedCodes) {
        if (localeOrSetting.contains(QLatin1String(code), Qt::CaseSensitive))
            return QString::fromLatin1(code);
    }
    return QStringLiteral("en");
}

QStringList TranslationsManager::translationFiles(const QString& code) const
{
    if (code == QLatin1String("en"))
        return {};
    return {QStringLiteral(":/") + m_qtPrefix + QStringLiteral("Translations/qt_") + code,
            QStringLiteral(":/") + m_libsPrefix + QStringLiteral("/Translations/libs_") + code,
            QStringLiteral(":/") + m_appPrefix + QStringLiteral("Translations/") + QCoreApplication::applicationName()
                + QLatin1Char('_') + code};
}

void TranslationsManager::setLanguage(const QString& code)
{
    // All three come out first. For "en" the file list is empty, so the loop below installs
    // nothing and the source texts show.
    QCoreApplication::removeTranslator(m_qtTranslator);
    QCoreApplication::removeTranslator(m_libsTranslator);
    QCoreApplication::removeTranslator(m_appTranslator);

    const QStringList files = translationFiles(code);
    // Must keep the order of translationFiles(), because the index pairs file and translator. Qt
    // asks the translator installed last first, so the application's texts win over those of the
    // libraries and of Qt.
    QTranslator* const translators[] = {m_qtTranslator, m_libsTranslator, m_appTranslator};
    for (int i = 0; i < files.size(); ++i) {
        // A missing file is not an error: the translator stays empty and English shows.
        (void)translators[i]->load(files.at(i));
        QCoreApplication::installTranslator(translators[i]);
    }

    m_language = code;
    QGuiApplication::setLayoutDirection(m_language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    if (App* app = App::instance()) {
        // The same key the constructor reads at the next start.
        app->setSetting(QStringLiteral("Language"), m_language);
        app->setLanguage(m_language);
    }
}

void TranslationsManager::reload()
{
    setLanguage(m_language);
}

}  // namespace QMWidgets
