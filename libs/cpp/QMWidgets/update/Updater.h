#pragma once

#include <QObject>
#include <QString>

class QLabel;

namespace QMWidgets {

// Checks the maker's update page for a newer release of a product: the page holds, for each
// product, its key, ":1.1." and the release date as "dd.MM.yyyy" on a line of its own. A newer
// date than the build date is announced; in silent mode nothing else is shown.
class Updater : public QObject
{
    Q_OBJECT
public:
    Updater(bool silent, QObject* parent);
    ~Updater() override;

    // True when the page could be fetched, whatever it held. Hides waitLabel before any dialog.
    bool doUpdate(QLabel* waitLabel);

public slots:
    // One complete check behind a wait window.
    void slotUpdate();
    void setMagicString(const QString& key);
    void setUpdatesCheckLink(const QString& link);

private:
    void showDialog(QLabel* waitLabel, const QString& text, const QString& picture);
    void showLatestVersion(QLabel* waitLabel);

    bool m_silent;
    QString m_magicString;
    QString m_updatesCheckLink;
};

}  // namespace QMWidgets
