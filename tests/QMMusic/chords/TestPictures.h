#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

// Chord pictures made by the tests themselves: solid pictures written into a folder, compiled
// into a binary resource and registered as ":/" + prefix + "_resources/imgs/Chords/" + name.
struct TestPicture
{
    QString name;
    QSize size;
    QColor colour;
    const char* format;  // "PNG" or "JPG"
};

bool registerTestPictures(const QString& folder, const QString& prefix, const QList<TestPicture>& pictures);
