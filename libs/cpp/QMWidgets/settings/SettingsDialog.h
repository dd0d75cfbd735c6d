#pragma once

#include <QDialog>
#include <QDomNode>
#include <QMap>
#include <QPointer>
#include <QStringList>

class QTabWidget;

namespace QMWidgets {

class SettingsWidget;

// A tabbed dialog over every settings page registered in the process. It applies the pages,
// and saves all of them into one ".zqsettings" XML file (root "Settings") or loads one back.
class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* parent);
    // Gives the pages back, so that they outlive the dialog that showed them.
    ~SettingsDialog() override;

    // A page registered again under a name replaces the earlier one; the name is listed twice.
    static void registerSettingsWidget(const QString& name, QWidget* page);
    // Hands each child element of root to the pages whose name equals its tag.
    static void loadElements(const QDomNode& root);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void slotOk();
    void slotApply();
    void slotLoadSettings();
    void slotSaveSettings();

private:
    void buildInterface();
    // The registered settings pages in the order of their names (pages gone or of another kind skipped).
    static QList<SettingsWidget*> settingsPages();

    static QMap<QString, QPointer<QWidget>>& settingsWidgets();
    static QStringList& settingsWidgetNames();

    bool m_built = false;
    QTabWidget* m_tabWidget = nullptr;
};

}  // namespace QMWidgets
