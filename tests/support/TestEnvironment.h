#pragma once

#include <QString>

namespace TestSupport {

// Gives the running test executable a private, empty HOME with its own XDG folders,
// the offscreen platform and a silent audio sink. Call before the application object exists.
void prepareEnvironment();

// Sends the process-wide sound engine's stream to no device: sounds keep their timing, unheard,
// whatever sound server the machine runs. Call once the application object exists.
void silenceSoundEngine();

// The temporary HOME made by prepareEnvironment.
QString temporaryHome();

// The build folder, found from the running test program's place in it. Tests know the programs
// and files of the build by their paths from this folder: an absolute path compiled in would
// differ between two checkouts and keep one from reusing the other's cached compiles.
QString buildFolder();

// The file at <pathInBuild>, a path from the build folder.
QString buildPath(const QString& pathInBuild);

}  // namespace TestSupport
