#pragma once

#include <QString>

namespace QMWidgets {

// Windows version codes as the system reports them (the values of the old version enumeration).
enum WindowsVersionCode {
    WindowsVersion2000 = 0x0030,
    WindowsVersionXP = 0x0040,
    WindowsVersion2003 = 0x0050,
    WindowsVersionVista = 0x0080,
    WindowsVersion7 = 0x0090,
    WindowsVersion8 = 0x00a0,
    WindowsVersion8_1 = 0x00b0,
};

// "Win " and the version's name, e.g. "Win 7"; an unknown code gives "Win (<code>)".
QString windowsOsName(int windowsVersionCode);

// The running system's name for the contact mail: the Windows form on Windows, otherwise the
// system's own readable name, marked as Linux where it does not say so ("Linux Ubuntu 22.04 LTS").
QString currentOsName();

}  // namespace QMWidgets
