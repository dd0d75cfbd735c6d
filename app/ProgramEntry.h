#pragma once

#include <QString>
#include <QStringList>

class MainPage;

// The steps of the program's start, apart from main() so they can be exercised in tests.

// The introduction slides in the resources folder, in the interface language; languages
// without slides of their own get the English ones.
QStringList helpSlidePaths(const QString& resourcesPath, const QString& language);
// When the working folder holds no "Resources/" but the program's own folder or, once installed,
// its shared data folder "../share/strumbrella/" does, work from there, so samples and slides
// are found wherever the program was started from.
void moveToResourcesFolder(const QString& executablePath);
// Names, version, domain and resource prefix of the application object; the update service
// named by STRUMBRELLA_UPDATE_HOST, when set, in place of the built-in ones.
void prepareApplication();
// Hands the built window to the application object, styles it, shows it, gets the sound output
// ready for the first chord and schedules the reminder.
void presentMainWindow(MainPage* window);
