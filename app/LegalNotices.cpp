#include "LegalNotices.h"

namespace {

struct LinkedLibrary
{
    const char* name;
    const char* licence;  // the short name Debian's copyright file of the library gives
};

// What the program links besides Qt. The package's copyright file names the same libraries.
const LinkedLibrary OtherLibraries[] = {
    {"libpulse, the PulseAudio client library", "LGPL-2.1+"},
    {"libmpg123, the MPEG audio decoder library", "LGPL-2.1"},
    {"GNU C Library (libc, libm)", "LGPL-2.1+"},
    {"GNU C++ Library (libstdc++) and GCC runtime library (libgcc_s)", "GPL-3+ with GCC-exception-3.1"},
};

const char QtLicence[] = "LGPL-3 or GPL-2";

const char LicenceTexts[] = "On Debian systems the complete license texts are in /usr/share/common-licenses/.";

QString licenceLine(const char* licence)
{
    return QStringLiteral("License: ") + QLatin1String(licence) + QStringLiteral("<BR>");
}

}  // namespace

QString legalNotices(const QString& frameworkNotice)
{
    QString notices = frameworkNotice + licenceLine(QtLicence);
    for (const LinkedLibrary& library : OtherLibraries) {
        notices += QStringLiteral("<BR>") + QLatin1String(library.name) + QStringLiteral("<BR>")
                   + licenceLine(library.licence);
    }
    return notices + QStringLiteral("<BR>") + QLatin1String(LicenceTexts);
}
