// The tuner window, with and without its instrument explorer, on any of its eleven pages.

#include "GalleryEntry.h"

#include <QMMusic/tuners/ButtonsPanel.h>
#include <QMMusic/tuners/ConcertPitch.h>
#include <QMMusic/tuners/GuitarTuner.h>
#include <QMMusic/tuners/TuneButton.h>
#include <QMMusic/tuners/TunerChoices.h>
#include <QMMusic/tuners/TunerBasePage.h>
#include <QMMusic/tuners/TunersCommonPanel.h>
#include <QMMusic/tuners/TunersExplorer.h>
#include <QMMusic/tuners/TunersMainPage.h>
#include <QMMusic/tuners/TunersStyleSheet.h>
#include <QMWidgets/application/App.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextStream>

#include <functional>
#include <map>

namespace TunerEntries {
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

// The index in the pitch menu of a concert pitch given in hertz ("442"), -1 for anything else.
int pitchEntry(const QString& argument)
{
    bool isNumber = false;
    const int hertz = argument.toInt(&isNumber);
    for (int index = 0; isNumber && index < QMMusic::concertPitches().size(); ++index) {
        if (QMMusic::concertPitches().at(index).hertz == hertz)
            return index;
    }
    return -1;
}

// Chooses the pitch from the menu of the page on screen, as the user would.
void choosePitchOnCurrentPage(QWidget* window, int entry)
{
    QWidget* page = window->findChild<QStackedWidget*>()->currentWidget();
    for (QPushButton* button : page->findChildren<QPushButton*>(QStringLiteral("PanelButton"))) {
        if (button->text().startsWith(QLatin1String("A4:")) && button->menu())
            button->menu()->actions().at(entry)->trigger();
    }
}

// The window as it opens, without its explorer, on the one page with a Modes menu, and on the
// violin page after 442 Hz was chosen on the guitar page; any other page is a command line away.
QList<QStringList> examples()
{
    return {{},
            {QStringLiteral("noexplorer")},
            {QStringLiteral("bassguitar")},
            {QStringLiteral("442"), QStringLiteral("violin")}};
}

QWidget* makeTuners(const QStringList& arguments)
{
    const bool hideExplorer = arguments.contains(QStringLiteral("noexplorer"));
    QString instrument;
    int pitch = -1;
    for (const QString& argument : arguments) {
        if (instrumentWords().contains(argument))
            instrument = argument;
        else if (pitchEntry(argument) >= 0)
            pitch = pitchEntry(argument);
        else if (argument != QLatin1String("noexplorer")) {
            QTextStream(stderr) << "tuners: name one of " << instrumentWords().join(QStringLiteral(", "))
                                << ", a concert pitch in Hz (415 ... 460), or noexplorer\n";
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
    // The pitch is chosen on the page the window opens with, before any other page is shown;
    // the gallery's stored pitch is put back when the window goes.
    if (pitch >= 0) {
        const int storedPitch = QMMusic::TunerChoices::instance()->pitch();
        QObject::connect(window, &QObject::destroyed, qApp,
                         [storedPitch] { QMMusic::TunerChoices::instance()->setPitch(storedPitch); });
        choosePitchOnCurrentPage(window, pitch);
    }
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

const Gallery::Registration tuners({QStringLiteral("tuners"), QStringLiteral("tuners [instrument] [pitch in Hz] [noexplorer]"),
                                    examples(), makeTuners});
const Gallery::Registration tunerPart({QStringLiteral("tunerpart"), QStringLiteral("tunerpart buttons|page|common|explorer"),
                                       {{QStringLiteral("buttons")},
                                        {QStringLiteral("page")},
                                        {QStringLiteral("common")},
                                        {QStringLiteral("explorer")}},
                                       makeTunerPart});

}  // namespace
}  // namespace TunerEntries
