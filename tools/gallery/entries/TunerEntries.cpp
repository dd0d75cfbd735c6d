// The tuner window, with and without its instrument explorer, on any of its eleven pages.

#include "GalleryEntry.h"

#include <QMMusic/tuners/ButtonsPanel.h>
#include <QMMusic/tuners/GuitarTuner.h>
#include <QMMusic/tuners/TuneButton.h>
#include <QMMusic/tuners/TunerBasePage.h>
#include <QMMusic/tuners/TunersCommonPanel.h>
#include <QMMusic/tuners/TunersExplorer.h>
#include <QMMusic/tuners/TunersMainPage.h>
#include <QMMusic/tuners/TunersStyleSheet.h>
#include <QMWidgets/application/App.h>

#include <QApplication>
#include <QPushButton>
#include <QTextStream>

#include <functional>
#include <map>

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

// The window's parts on their own, with the window's style sheet on them.
QWidget* styled(QWidget* part, int width, int height)
{
    part->setStyleSheet(QMMusic::tunersStyleSheet());
    part->resize(width, height);
    return part;
}

// The note row as the guitar page fills it.
QWidget* noteRow()
{
    auto* row = new QMMusic::ButtonsPanel(nullptr);
    const QStringList notes = {QStringLiteral("E2"), QStringLiteral("A2"), QStringLiteral("D3"),
                               QStringLiteral("G3"), QStringLiteral("B3"), QStringLiteral("E4")};
    for (int i = 0; i < notes.size(); ++i) {
        row->button(i)->setText(notes.at(i));
        row->button(i)->show();
    }
    return styled(row, 370, 60);
}

QWidget* guitarPage()
{
    QMMusic::TunerBasePage* page = new QMMusic::GuitarTuner(nullptr);
    return styled(page, 370, 600);
}

const std::map<QString, std::function<QWidget*()>>& tunerParts()
{
    static const std::map<QString, std::function<QWidget*()>> parts = {
        {QStringLiteral("buttons"), noteRow},
        {QStringLiteral("page"), guitarPage},
        {QStringLiteral("common"), [] { return styled(new QMMusic::TunersCommonPanel(nullptr), 370, 40); }},
        {QStringLiteral("explorer"), [] { return styled(new QMMusic::TunersExplorer(nullptr), 360, 636); }},
    };
    return parts;
}

QWidget* makeTunerPart(const QStringList& arguments)
{
    const auto part = tunerParts().find(arguments.value(0));
    if (part == tunerParts().end()) {
        QTextStream(stderr) << "tunerpart: name one of buttons, page, common, explorer\n";
        return nullptr;
    }
    return part->second();
}

const Gallery::Registration tuners({QStringLiteral("tuners"), QStringLiteral("tuners [instrument] [noexplorer]"),
                                    examples(), makeTuners});
const Gallery::Registration tunerPart({QStringLiteral("tunerpart"), QStringLiteral("tunerpart buttons|page|common|explorer"),
                                       {{QStringLiteral("buttons")},
                                        {QStringLiteral("page")},
                                        {QStringLiteral("common")},
                                        {QStringLiteral("explorer")}},
                                       makeTunerPart});

}  // namespace
