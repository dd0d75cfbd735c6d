/*
 * Extends QApplication into the one global object that holds a program's shared state. The
 * constructor sets the organization and application names, tests for a first start, creates the
 * data folder and then opens the settings; the order matters, as the paths need the names and the
 * test needs a disk without the folder. Later code fetches the object through instance() and uses
 * its accessors. Folder paths are built anew from the names on each call, and setting keys carry
 * the application name as well. Main window, blender and help dialog sit in guarded pointers, so
 * their getters can return null.
 */
#pragma once

#include <QMWidgets/window/BlenderWidget.h>

#include <QApplication>
#include <QDate>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

class QPushButton;
class QSettings;

namespace QMWidgets {

class HelpDialog;

// The one application object: settings, folders, language, screen measurements,
// the maker's links, the introduction slides and the reminder state.
class App : public QApplication
{
    Q_OBJECT
public:
    // argc is taken by reference because QApplication keeps using it, so it and argv must stay
    // valid as long as the object lives. The two names decide the folders and the place of the
    // settings, and changing them later would move the folders but not the settings already
    // opened.
    App(int& argc, char** argv, const QString& organization, const QString& application);
    ~App() override;

    static App* instance();

    // --- settings -----------------------------------------------------------
    QSettings* settings() const { return m_settings; }
    // Keys live under "<application name>/" unless plain keys were asked for.
    QVariant setting(const QString& key, const QVariant& defaultValue) const;
    void setSetting(const QString& key, const QVariant& value);
    // Affects reads and writes from this call on. Values stored under one form of key are not
    // found under the other, so the choice belongs before the first use of a setting.
    void setPlainSettingsKeys(bool plain) { m_plainSettingsKeys = plain; }

    // --- folders (all end in "/") -------------------------------------------
    QString homeFolder(bool create) const;
    // The same folder as homeFolder().
    QString dataFolder(bool create) const;
    // This folder and the three after it lie inside the user's standard folders, under the
    // organization and application names.
    QString documentsFolder(bool create) const;
    QString picturesFolder(bool create) const;
    QString musicFolder(bool create) const;
    QString moviesFolder(bool create) const;
    QString dataLocationFolder(bool create) const;
    QString cacheFolder(bool create) const;
    // Creates missing parent folders too and reports no failure; a caller that depends on the
    // folder finds out when it opens a file there.
    static void makePath(const QString& path);

    // Starts as the data folder with a closing "/"; once set, it comes without one. Code that
    // joins a file name to it has to allow for both, and the same goes for lastSaveDir().
    QString lastOpenDir() const { return m_lastOpenDir; }
    QString lastSaveDir() const { return m_lastSaveDir; }
    void setLastOpenDir(const QString& filePath);
    void setLastSaveDir(const QString& filePath);

    QString resourcesPath() const { return m_resourcesPath; }
    // Empty until a program sets it, unlike resourcesPath(), which the constructor fills.
    QString libraryResourcesPath() const { return m_libraryResourcesPath; }
    void setLibraryResourcesPath(const QString& path) { m_libraryResourcesPath = path; }

    // --- language -----------------------------------------------------------
    QString language();
    // Only stores the code; no translation is loaded by this call.
    void setLanguage(const QString& code) { m_language = code; }
    QString languageFolder();

    // --- screen measurements (whole virtual desktop, device-independent) -----
    static bool isSmallScreen();
    static int shortestScreenSide();
    static bool isLandscape();
    static bool isPortrait();
    // Hides the non-static function of the same name in QGuiApplication, so it can be called
    // without an object.
    static qreal devicePixelRatio();
    // Replaces the measured desktop size while valid; lets small-screen layouts be exercised.
    static void setScreenSizeOverride(const QSize& size);

    // --- edition and dates ----------------------------------------------------
    static bool isStoreEdition();
    // False does not by itself mean the store edition: isStoreEdition() then still looks for a
    // marker file in the resources.
    bool isIndependentEdition() const { return m_isIndependentEdition; }
    // Decided once in the constructor. It stays true for the whole run, although the data folder
    // exists by then.
    bool isFirstStart() const { return m_isFirstStart; }
    // Comes from a text compiled into the program, so it does not depend on the file's time stamp
    // or the clock.
    QDate buildDate() const;
    // Parses "Mmm dd yyyy" (the compiler's date form); an invalid date when malformed.
    static QDate buildDateFromText(const QString& text);

    // --- plain members ----------------------------------------------------------
    bool isInactive() const { return m_isInactive; }
    int reminderPeriod() const { return m_reminderPeriod; }
    void setReminderPeriod(int period) { m_reminderPeriod = period; }
    int reminderDelay() const { return m_reminderDelay; }
    void setReminderDelay(int msecs) { m_reminderDelay = msecs; }
    int reminderKind() const { return m_reminderKind; }
    // Has no inline body, unlike blender(): a guarded pointer needs the complete class to hand out
    // its object, and HelpDialog is only declared in advance here.
    HelpDialog* helpDialog() const;
    QStringList helpSlides() const { return m_helpSlides; }
    void setHelpSlides(const QStringList& slides) { m_helpSlides = slides; }
    bool isPromotionHidden() const { return m_isPromotionHidden; }
    void setPromotionHidden(bool hidden) { m_isPromotionHidden = hidden; }
    // HTML, filled by the constructor with a note about Qt; setting it replaces that note and does
    // not add to it.
    QString aboutUsesText() const { return m_aboutUsesText; }
    void setAboutUsesText(const QString& text) { m_aboutUsesText = text; }
    QWidget* mainWidget() const { return m_mainWidget; }
    BlenderWidget* blender() const { return m_blender; }

    // Spare values kept for programs built on the framework.
    int userInt() const { return m_userInt; }
    void setUserInt(int value) { m_userInt = value; }
    bool userFlag() const { return m_userFlag; }
    void setUserFlag(bool value) { m_userFlag = value; }
    bool userFlag2() const { return m_userFlag2; }
    void setUserFlag2(bool value) { m_userFlag2 = value; }
    QString userText() const { return m_userText; }
    void setUserText(const QString& value) { m_userText = value; }

    // --- services ---------------------------------------------------------------
    void setMainWidget(QWidget* widget);
    // Qt hands events to their receivers through this function, so slow work added here would slow
    // the whole program.
    bool notify(QObject* receiver, QEvent* event) override;

    static void installSilentMessageHandler();
    static void installLogMessageHandler();
    // Static and with exactly these parameters because Qt takes a message handler as a plain
    // function pointer.
    static void ignoreMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static void writeLogMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
    // The log line without its line end, e.g. "03.03.14-14:05 Warning: x, a"; empty for unknown types.
    static QString logLine(const QDateTime& when, QtMsgType type, const QMessageLogContext& context,
                           const QString& message);

    // True means that the folder holds a file of that name, whether copied now or present before.
    // An empty name keeps the source's file name.
    static bool copyFileToFolder(const QString& source, const QString& folder, const QString& name);
    bool copyFileToHomeFolder(const QString& source, const QString& name);
    static bool isAutoUpdateAllowed();
    QString applicationIdentifier() const;

    static void postMousePress(QWidget* widget, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons);
    static void postMouseRelease(QWidget* widget, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons);
    static QPoint clickPoint(QWidget* widget, int x, int y);
    static void postClick(QWidget* widget, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons);
    static bool isDescendant(QObject* object, QObject* ancestor);
    static QWidget* findWidget(const QString& className);

    // --- links and dialogs --------------------------------------------------------
    void initWebLinks();
    QString facebookPageUrl() const { return m_facebookPageUrl; }
    QString twitterPageUrl() const { return m_twitterPageUrl; }
    QString vkontaktePageUrl() const { return m_vkontaktePageUrl; }
    void setFacebookPageUrl(const QString& url) { m_facebookPageUrl = url; }
    void setTwitterPageUrl(const QString& url) { m_twitterPageUrl = url; }
    void setVkontaktePageUrl(const QString& url) { m_vkontaktePageUrl = url; }
    void setSupportPageUrl(const QString& url) { m_supportPageUrl = url; }
    static QString osName();
    static void showHelpOnStart();

    // --- reminders and first-start counter ----------------------------------------
    void startAutoReminder(int period, int kindMask);
    void startRateReminder(int period);
    void startTellReminder(int period);
    void startJoinReminder(int period);
    // The kind (1 rate, 2 tell, 4 join) a mask gives for a random value; 8 alone is decided by the edition.
    static int chooseReminderKind(int kindMask, quint32 random);
    void countFirstStart();
    // Where and how long the first-start counter asks; empty roots restore the built-in ones.
    static void setFirstStartCounterRoots(const QString& first, const QString& second);
    static void setFirstStartCounterTimeouts(int firstMs, int secondMs);

signals:
    void applicationActivated();
    void applicationDeactivated();
    void dockClicked();

public slots:
    void slotCallRateReminderInternal();
    void slotCallRateReminder();
    void slotCallTellReminder();
    void slotCallJoinReminder();
    void slotFocusChanged(QWidget* old, QWidget* now);
    void slotStartCount();
    void slotShowCssEditor();
    void slotContactUs();
    void slotTellFriend();
    void slotShowMoreApps();
    void slotRateApp();
    void slotSupportPage();
    void slotHelp();
    void slotShareApp();
    void slotJoin();
    void slotAbout();
    void slotSetBlendMainWidget(bool on);
    // Virtual, so a derived application can put its own check here, and connections made to this
    // slot reach that version.
    virtual void slotCheckUpdate();

protected:
    // Protected, so the edition is declared by a derived application class and not by outside
    // code.
    void setIndependentEdition(bool independent) { m_isIndependentEdition = independent; }

private:
    // The location is a plain int holding a QStandardPaths value, which spares this header that
    // include; the function casts it back.
    static QString standardFolder(int location, const QString& suffix, bool create);
    static QSize desktopSize();
    // Has to run before any call that creates a folder, or it would find that folder and report a
    // later start.
    bool runFirstStartTest() const;
    QString settingsKey(const QString& key) const;
    void showBlender();
    static void openLink(const QString& link);
    void runReminderDialog();

    // Made in the constructor and owned as a child object. The setting functions use it without a
    // null check.
    QSettings* m_settings = nullptr;
    // With this default languageFolder() is empty until another language is set.
    QString m_language = QStringLiteral("en");
    bool m_isInactive = false;
    QString m_lastOpenDir;
    QString m_lastSaveDir;
    int m_reminderPeriod = 10;
    // In milliseconds, so the default is four seconds.
    int m_reminderDelay = 4000;
    // Guarded, so it turns null by itself when the dialog is destroyed.
    QPointer<HelpDialog> m_helpDialog;
    QStringList m_helpSlides;
    // 0 is none of the kinds 1, 2 and 4, so it stands for no kind chosen yet.
    int m_reminderKind = 0;
    QString m_facebookPageUrl;
    QString m_twitterPageUrl;
    QString m_vkontaktePageUrl;
    bool m_plainSettingsKeys = false;
    QString m_libraryResourcesPath;
    // Guarded: the main window may die before the application object.
    QPointer<QWidget> m_mainWidget;
    QPointer<BlenderWidget> m_blender;
    QString m_supportPageUrl;
    // Set to a relative path in the constructor, so files under it are found from the current
    // working directory.
    QString m_resourcesPath;
    bool m_isPromotionHidden = false;
    QString m_aboutUsesText;
    bool m_isFirstStart = false;
    bool m_isIndependentEdition = false;
    int m_userInt = 0;
    bool m_userFlag = false;
    bool m_userFlag2 = false;
    QString m_userText;
};

}  // namespace QMWidgets
