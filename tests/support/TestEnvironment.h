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

}  // namespace TestSupport
