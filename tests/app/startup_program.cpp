// The program's own start, measured: the same steps as the real entry point, ending at the
// first paint of the main window.
#include "Application.h"
#include "MainPage.h"
#include "ProgramEntry.h"
#include "StartupProbe.h"

#include <QFileInfo>

int main(int argc, char** argv)
{
    moveToResourcesFolder(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    Application application(argc, argv, QStringLiteral("Zarvell"), QStringLiteral("Strumbrella"));
    prepareApplication();
    MainPage window(nullptr);
    new StartupProbe(&window);
    presentMainWindow(&window);
    return QApplication::exec();
}
