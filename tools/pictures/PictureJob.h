#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// One file the generator makes: where it goes, under which resource paths the program finds
// it, and how its bytes are made.
struct PictureJob
{
    enum class Destination { Compiled, DesktopIcons };

    QString fileName;          // relative to the destination folder
    QStringList aliases;       // paths below ":/" (compiled pictures only)
    Destination destination = Destination::Compiled;
    std::function<QByteArray()> render;
};
