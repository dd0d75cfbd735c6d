/*
 * Shows the registered settings pages as tabs and carries their values to and from an XML file.
 * Pages live in a process-wide registry: a map finds a page by name, and a separate list keeps the
 * order of registration for the tabs. The interface is built on the first show, which moves the
 * pages into this dialog, and the destructor moves them out again. Apply, save and load walk the
 * registry rather than the tabs.
 */
#include <QMWidgets/settings/SettingsDialog.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/dialogs/FileDialog.h>
#include <QMWidgets/settings/SettingsWidget.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QBoxLayout>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>

namespace QMWidgets {

namespace {
const QString kExtension = QStringLiteral(".zqsettings");
const QString kFilter = QStringLiteral("*.zqsettings");

QPushButton* makeButton(const QString& text)
{
    auto* button = new QPushButton(text);
    styleAsPushButton(button);
    return button;
}

QPushButton* makeIconButton(const QString& name, const QString& toolTip)
{
    auto* button = new QPushButton;
    setNameAndToolTip(button, name, toolTip);
    styleAsSquareButton(button);
    return button;
}
}  // namespace

// Created on the first call, so registration does not depend on the order in which static objects
// are set up. The QPointer turns null when its page is deleted, which is why readers test it.
QMap<QString, QPointer<QWidget>>& SettingsDialog::settingsWidgets()
{
    static QMap<QString, QPointer<QWidget>> pages;
    return pages;
}

// Kept beside the map because a QMap iterates in key order and would lose the order of
// registration.
QStringList& SettingsDialog::settingsWidgetNames()
{
    static QStringList names;
    return names;
}

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::applicationName() + tr(" Settings"));
}

SettingsDialog::~SettingsDialog()
{
    // The pages are registered for the whole process; without this they would die with the
    // first dialog that showed them and leave the registry pointing at nothing.
    if (!m_tabWidget)
        return;
    for (const QPointer<QWidget>& page : settingsWidgets()) {
        // Pages that another dialog has taken over since are not inside this one and must be left
        // where they are.
        if (page && isAncestorOf(page)) {
            page->hide();
            page->setParent(nullptr);
        }
    }
}

// With "Sound" registered for one page and then for another, the map holds the second page and the
// list reads Sound, Sound; buildInterface() makes one tab of it. A dialog already built gets no
// new tab.
void SettingsDialog::registerSettingsWidget(const QString& name, QWidget* page)
{
    settingsWidgets()[name] = page;
    settingsWidgetNames().append(name);
}

QList<SettingsWidget*> SettingsDialog::settingsPages()
{
    QList<SettingsWidget*> pages;
    for (const QPointer<QWidget>& page : settingsWidgets()) {
        // qobject_cast gives null both for a deleted page and for a widget that is no
        // SettingsWidget; the latter can still have a tab.
        if (auto* settingsPage = qobject_cast<SettingsWidget*>(page.data()))
            pages.append(settingsPage);
    }
    return pages;
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    // Waiting for the first show lets pages registered after construction still get their tabs.
    // The flag keeps later shows from building a second interface.
    if (!m_built) {
        buildInterface();
        m_built = true;
    }
    QDialog::showEvent(event);
}

void SettingsDialog::buildInterface()
{
    m_tabWidget = new QTabWidget;
    for (const QString& name : settingsWidgetNames()) {
        // A name registered twice stands twice in the list but names one page: show it once.
        QWidget* page = settingsWidgets().value(name);
        // addTab() reparents the page, so a page shown by an earlier dialog moves here.
        if (page && m_tabWidget->indexOf(page) < 0)
            m_tabWidget->addTab(page, name);
    }

    QPushButton* okButton = makeButton(tr("&Ok"));
    QPushButton* applyButton = makeButton(tr("&Apply"));
    QPushButton* cancelButton = makeButton(tr("&Cancel"));
    QPushButton* saveButton = makeIconButton(QStringLiteral("StorageBrowserSS"), tr("Save the Settings"));
    QPushButton* loadButton = makeIconButton(QStringLiteral("StorageBrowserLS"), tr("Load the Settings"));

    connect(saveButton, SIGNAL(clicked()), this, SLOT(slotSaveSettings()));
    connect(loadButton, SIGNAL(clicked()), this, SLOT(slotLoadSettings()));
    connect(applyButton, SIGNAL(clicked()), this, SLOT(slotApply()));
    connect(okButton, SIGNAL(clicked()), this, SLOT(slotOk()));
    connect(cancelButton, SIGNAL(clicked()), this, SLOT(reject()));

    auto* storageRow = new QHBoxLayout;
    storageRow->setContentsMargins(0, 0, 0, 0);
    storageRow->setSpacing(2);
    storageRow->addWidget(saveButton);
    storageRow->addWidget(loadButton);
    storageRow->addStretch(1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(2);
    buttonRow->addStretch(1);
    buttonRow->addWidget(okButton);
    buttonRow->addWidget(applyButton);
    buttonRow->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->setSpacing(4);
    layout->addLayout(storageRow);
    layout->addWidget(m_tabWidget);
    layout->addLayout(buttonRow);
}

void SettingsDialog::slotApply()
{
    for (SettingsWidget* page : settingsPages())
        page->slotApply();
}

// Cancel goes straight to reject(), so it does not take back what Apply has already done.
void SettingsDialog::slotOk()
{
    slotApply();
    accept();
}

void SettingsDialog::slotSaveSettings()
{
    App* app = App::instance();
    // A last directory of "/home/me" gives "/home/me/Settings.zqsettings"; the file name is a
    // suggestion the user can change.
    const QString startPath = (app ? app->lastSaveDir() : QString()) + QStringLiteral("/Settings") + kExtension;
    const QString answer = FileDialog::getSaveFileName(this, tr("Save Settings"), startPath, kFilter, nullptr, {});
    if (answer.isEmpty())
        return;

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Settings"));
    document.appendChild(root);
    for (SettingsWidget* page : settingsPages())
        root.appendChild(page->saveElement(document));

    QString fileName = answer;
    // The test is case-sensitive: "Mine" becomes "Mine.zqsettings", and "Mine.ZQSETTINGS" gets the
    // extension added too.
    if (!fileName.endsWith(kExtension, Qt::CaseSensitive))
        fileName += kExtension;
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream stream(&file);
        // The document carries no XML declaration, and XML without one is read as UTF-8, so the
        // stream must not fall back to the locale's encoding.
        stream.setCodec("UTF-8");
        document.save(stream, 1);
        file.close();
    }
    if (app)
        app->setLastSaveDir(answer);
}

void SettingsDialog::slotLoadSettings()
{
    App* app = App::instance();
    const QString startPath = (app ? app->lastOpenDir() : QString()) + QStringLiteral("/ ");
    const QString answer = FileDialog::getOpenFileName(this, tr("Load Settings"), startPath, kFilter, nullptr, {});
    if (answer.isEmpty())
        return;

    QFile file(answer);
    if (file.open(QIODevice::ReadOnly)) {
        QDomDocument document;
        // The whole file is parsed before a page sees any of it, so malformed XML leaves the pages
        // as they were. The root's own tag is not checked.
        if (document.setContent(&file))
            loadElements(document.documentElement());
        file.close();
    }
    if (app)
        app->setLastOpenDir(answer);
}

void SettingsDialog::loadElements(const QDomNode& root)
{
    for (QDomNode child = root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // Comments and stray text between the elements are nodes as well and have no tag to match.
        if (!child.isElement())
            continue;
        const QString tag = child.toElement().tagName();
        for (SettingsWidget* page : settingsPages()) {
            // The match is on pageName(), not on the name used for registration and the tab. A tag
            // without a page is skipped, and a page without an element is not called, so it keeps
            // its values.
            if (page->pageName() == tag)
                page->loadElement(child);
        }
    }
}

}  // namespace QMWidgets
