#pragma once

#include <QString>
#include <QStringList>

// Connections made by signature text fail only with a warning at run time; this collects
// those warnings ("QObject::connect: No such signal ...") so a test can fail on them.
namespace ConnectionWarnings {

// Starts collecting; the messages still reach the test log.
void watch();
QStringList collected();

}  // namespace ConnectionWarnings
