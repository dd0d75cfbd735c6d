// A second program window for the favourites tests: it builds its own strip on the same
// settings store (inherited HOME) and, on commands read line by line from its input, saves or
// deletes favourites through the menu and its dialogs, as a user in that window would.
//   save <name>\t<tabs as in FavoritesDriver::tabs>   -> "saved"
//   delete <name>                                      -> "deleted" or "missing"
//   quit
// It writes "ready" once its strip has read the store.

#include "FavoritesDriver.h"

#include <QMMusic/transposer/Transposer.h>
#include <QMWidgets/application/App.h>

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QMWidgets::App application(argc, argv, QStringLiteral("Zarvell"), QStringLiteral("Strumbrella"));
    QMMusic::Transposer strip;
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line);
        if (command.startsWith(QLatin1String("save "))) {
            const QStringList parts = command.mid(5).split(QLatin1Char('\t'));
            strip.setChords(FavoritesDriver::tabs(parts.value(1)));
            FavoritesDriver::saveThroughMenu(&strip, parts.value(0));
            std::cout << "saved" << std::endl;
        } else if (command.startsWith(QLatin1String("delete "))) {
            const bool found = FavoritesDriver::deleteThroughMenu(&strip, command.mid(7)).found;
            std::cout << (found ? "deleted" : "missing") << std::endl;
        } else {
            break;
        }
    }
    return 0;
}
