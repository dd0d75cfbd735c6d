#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

namespace Gallery {

// One window the gallery can open: its name on the command line, how to call it, the argument
// lists the gallery renders when asked for every window, and the function that builds it.
struct Entry
{
    QString name;
    QString usage;
    QList<QStringList> examples;
    // Builds the window from the arguments after the name; nullptr (after a message on the
    // error stream) when the arguments make no sense.
    std::function<QWidget*(const QStringList& arguments)> create;
};

void registerEntry(Entry entry);
const QVector<Entry>& entries();
const Entry* findEntry(const QString& name);

// Registers an entry while the program starts: one static object per entry in the topic's file.
struct Registration
{
    explicit Registration(Entry entry) { registerEntry(std::move(entry)); }
};

}  // namespace Gallery
