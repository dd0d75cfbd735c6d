// The tuner window, with and without its instrument explorer, on any of its eleven pages.

#include "GalleryEntry.h"

#include <QMMusic/tuners/TunersMainPage.h>
#include <QMWidgets/application/App.h>

#include <QApplication>
#include <QPushButton>
#include <QTextStream>

namespace {

// The window's own default size.
constexpr int WindowWidth = 736;
constexpr int WindowHeight = 636;

const QStringList& instrumentWords()
{
    static const QStringList words = {
        QStringLiteral("guitar"),   QStringLiteral("bassguitar"), QStringLiteral("ukulele"),
        QStringLiteral("banjo"),    QStringLiteral("violin"),     QStringLiteral("viola"),
        QStringLiteral("cello"),    QStringLiteral("doublebass"), QStringLiteral("balalaika"),
        QStringLiteral("mandolin"), QStringLiteral("dombra")};
    return words;
}

// The explorer button of an instrument word ("doublebass" -> "DoubleBassButton").
QString explorerButtonName(const QString& word)
{
    static const QStringList names = {
        QStringLiteral("Guitar"),   QStringLiteral("BassGuitar"), QStringLiteral("Ukulele"),
        QStringLiteral("Banjo"),    QStringLiteral("Violin"),     QStringLiteral("Viola"),
        QStringLiteral("Cello"),    QStringLiteral("DoubleBass"), QStringLiteral("Balalaika"),
        QStringLiteral("Mandolin"), QStringLiteral("Dombra")};
    return names.at(instrumentWords().indexOf(word)) + QStringLiteral("Button");
}

// The window as it opens, without its explorer, and on the one page with a Modes menu; any other
// page is a command line away.
QList<QStringList> examples()
{
    return {{}, {QStringLiteral("noexplorer")}, {QStringLiteral("bassguitar")}};
}

QWidget* makeTuners(const QStringList& arguments)
{
    const bool hideExplorer = arguments.contains(QStringLiteral("noexplorer"));
    QString instrument;
    for (const QString& argument : arguments) {
        if (instrumentWords().contains(argument))
            instrument = argument;
        else if (argument != QLatin1String("noexplorer")) {
            QTextStream(stderr) << "tuners: name one of " << instrumentWords().join(QStringLiteral(", "))
                                << ", or noexplorer\n";
            return nullptr;
        }
    }

    // The window installs its own style sheet for the whole application; the next window the
    // gallery shows gets the program's sheet back.
    const QString programSheet = qApp->styleSheet();
    auto* window = new QMMusic::TunersMainPage(nullptr, hideExplorer);
    QObject::connect(window, &QObject::destroyed, qApp, [programSheet] { qApp->setStyleSheet(programSheet); });

    if (QMWidgets::App::isSmallScreen())
        window->resize(QMWidgets::App::shortestScreenSide(), WindowHeight);
    else
        window->resize(WindowWidth, WindowHeight);
    // As the user would: through the explorer, which then shows that instrument checked.
    if (!instrument.isEmpty()) {
        if (auto* button = window->findChild<QPushButton*>(explorerButtonName(instrument)))
            button->click();
    }
    return window;
}

const Gallery::Registration tuners({QStringLiteral("tuners"), QStringLiteral("tuners [instrument] [noexplorer]"),
                                    examples(), makeTuners});

}  // namespace
