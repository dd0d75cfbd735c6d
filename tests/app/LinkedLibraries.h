#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

// Every library the program links directly, as the dynamic section names it, with the name a
// reader finds it under in the legal notices and the package's copyright file, and its licence
// as Debian's copyright file of that library gives it.
namespace LinkedLibraries {

struct Library
{
    const char* soname;
    const char* name;
    const char* licence;
};

inline const QVector<Library>& libraries()
{
    static const QVector<Library> table = {
        {"libQt5Core.so.5", "Qt 5", "LGPL-3 or GPL-2"},
        {"libQt5Gui.so.5", "Qt 5", "LGPL-3 or GPL-2"},
        {"libQt5Widgets.so.5", "Qt 5", "LGPL-3 or GPL-2"},
        {"libQt5Network.so.5", "Qt 5", "LGPL-3 or GPL-2"},
        {"libQt5Xml.so.5", "Qt 5", "LGPL-3 or GPL-2"},
        {"libQt5Multimedia.so.5", "Qt 5", "LGPL-3 or GPL-2"},
        {"libQt5DBus.so.5", "Qt 5", "LGPL-3 or GPL-2"},
        {"libpulse.so.0", "libpulse", "LGPL-2.1+"},
        {"libmpg123.so.0", "libmpg123", "LGPL-2.1"},
        {"libc.so.6", "libc", "LGPL-2.1+"},
        {"libm.so.6", "libm", "LGPL-2.1+"},
        {"libstdc++.so.6", "libstdc++", "GPL-3+ with GCC-exception-3.1"},
        {"libgcc_s.so.1", "libgcc_s", "GPL-3+ with GCC-exception-3.1"},
    };
    return table;
}

// The text as a whole word: "LGPL-2.1" is not found in "LGPL-2.1+", nor "libc" in "libc6".
inline QRegularExpression wholeWord(const char* text)
{
    const QString edge = QStringLiteral("[\\w+.-]");
    return QRegularExpression(
        QStringLiteral("(?<!%1)%2(?!%1)").arg(edge, QRegularExpression::escape(QLatin1String(text))));
}

// Whether one of the texts names the library together with its licence.
inline bool namedWithLicence(const QStringList& texts, const Library& library)
{
    for (const QString& text : texts) {
        if (text.contains(wholeWord(library.name)) && text.contains(wholeWord(library.licence)))
            return true;
    }
    return false;
}

}  // namespace LinkedLibraries
