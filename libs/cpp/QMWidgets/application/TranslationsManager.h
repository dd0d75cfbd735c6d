#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QTranslator;

namespace QMWidgets {

// Chooses the interface language once per run and installs the matching translators.
class TranslationsManager : public QObject
{
    Q_OBJECT
public:
    static TranslationsManager* instance();

    void setLanguage(const QString& code);
    QString language() const { return m_language; }
    void setAppTranslationsPrefix(const QString& prefix) { m_appPrefix = prefix; }
    void setLibsTranslationsPrefix(const QString& prefix) { m_libsPrefix = prefix; }
    void setQtTranslationsPrefix(const QString& prefix) { m_qtPrefix = prefix; }
    void reload();

    // The supported code found first in a locale name or stored setting, else "en".
    static QString chooseLanguage(const QString& localeOrSetting);
    // The three translation files tried for a code, in loading order (none for "en").
    QStringList translationFiles(const QString& code) const;

private:
    TranslationsManager();

    QTranslator* m_qtTranslator = nullptr;
    QTranslator* m_libsTranslator = nullptr;
    QTranslator* m_appTranslator = nullptr;
    QString m_language;
    QString m_appPrefix;
    QString m_libsPrefix;
    QString m_qtPrefix;
};

}  // namespace QMWidgets
