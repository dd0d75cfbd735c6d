// The eight notes-finder pages in find mode (empty, and with a note sent from the board), in training mode and during a training run with a
// few answers given, and the trainer's report.

#include "GalleryEntry.h"

#include <QMMusic/finders/BalalaikaOstrivelMainPage.h>
#include <QMMusic/finders/BanjoOstrivelMainPage.h>
#include <QMMusic/finders/BassOstrivelMainPage.h>
#include <QMMusic/finders/BoardBase.h>
#include <QMMusic/finders/DecoratedNotesWidget.h>
#include <QMMusic/finders/FinderInstrument.h>
#include <QMMusic/finders/FinderStyleSheet.h>
#include <QMMusic/finders/GuitarOstrivel.h>
#include <QMMusic/finders/GuitarOstrivelMainPage.h>
#include <QMMusic/finders/MandolinOstrivelMainPage.h>
#include <QMMusic/finders/NotesLernBar.h>
#include <QMMusic/finders/NotesLernReportDialog.h>
#include <QMMusic/finders/NotesLernStatistic.h>
#include <QMMusic/finders/NotesTrainerWidget.h>
#include <QMMusic/finders/NotesWidget.h>
#include <QMMusic/finders/PianoOstrivel.h>
#include <QMMusic/finders/PianoOstrivelMainPage.h>
#include <QMMusic/finders/StaffTables.h>
#include <QMMusic/finders/UkuleleBoard.h>
#include <QMMusic/finders/UkuleleOstrivelMainPage.h>
#include <QMMusic/finders/ViolinOstrivelMainPage.h>

#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <map>

namespace FinderEntries {
namespace {

constexpr int PageWidth = 960;
constexpr int PageHeight = 720;

using PageMaker = std::function<QMMusic::BaseMainPage*()>;

struct FinderPage
{
    PageMaker make;
    bool hasTraining = true;
};

template <typename Page>
FinderPage page(bool hasTraining = true)
{
    return {[] { return new Page(nullptr); }, hasTraining};
}

const std::map<QString, FinderPage>& finderPages()
{
    static const std::map<QString, FinderPage> pages = {
        {QStringLiteral("guitar"), page<QMMusic::GuitarOstrivelMainPage>()},
        {QStringLiteral("ukulele"), page<QMMusic::UkuleleOstrivelMainPage>()},
        {QStringLiteral("violin"), page<QMMusic::ViolinOstrivelMainPage>()},
        {QStringLiteral("bass"), page<QMMusic::BassOstrivelMainPage>()},
        {QStringLiteral("balalaika"), page<QMMusic::BalalaikaOstrivelMainPage>()},
        {QStringLiteral("banjo"), page<QMMusic::BanjoOstrivelMainPage>()},
        {QStringLiteral("mandolin"), page<QMMusic::MandolinOstrivelMainPage>()},
        {QStringLiteral("piano"), page<QMMusic::PianoOstrivelMainPage>(false)},
    };
    return pages;
}

const QStringList Modes{QStringLiteral("find"), QStringLiteral("note"), QStringLiteral("training"), QStringLiteral("run")};

bool findMode(const QString& mode)
{
    return mode == QLatin1String("find") || mode == QLatin1String("note");
}

QList<QStringList> everyPage()
{
    QList<QStringList> examples;
    for (const auto& finder : finderPages()) {
        for (const QString& mode : Modes) {
            if (findMode(mode) || finder.second.hasTraining)
                examples.append({finder.first, mode});
        }
    }
    return examples;
}

// The staff rows are named in lower case; finders hand their staff the name in any case.
QString middleNote(const QString& instrument)
{
    for (const QMMusic::StaffTableRow& row : QMMusic::staffTableRows()) {
        if (row.instrument == instrument.toLower()) {
            const QStringList notes = QMMusic::staffTableNotes(row);
            return notes.at(notes.size() / 2);
        }
    }
    return QString();
}

// A sharp wherever the letter has one, so the sign shows beside the head.
int sharpWherePossible(const QString& note)
{
    return note.startsWith(QLatin1Char('E')) || note.startsWith(QLatin1Char('B')) ? 0 : 1;
}

void click(QWidget* page, const char* objectName)
{
    if (auto* button = page->findChild<QPushButton*>(QLatin1String(objectName)))
        button->click();
}

// A run with three answers: the bar and the counts show, the run goes on.
void answerThreeQuestions(QWidget* page)
{
    click(page, "RoundButton");
    const QList<QPushButton*> keys = page->findChildren<QPushButton*>(QStringLiteral("Key"));
    for (int i = 0; i < 3 && i < keys.size(); ++i)
        keys.at(i)->click();
}

QWidget* makeFinderPage(const QStringList& arguments)
{
    const auto finder = finderPages().find(arguments.value(0));
    const QString mode = arguments.value(1, Modes.first());
    if (finder == finderPages().end() || !Modes.contains(mode)
        || (!findMode(mode) && !finder->second.hasTraining)) {
        QTextStream(stderr) << "finder: name one of guitar, ukulele, violin, bass, balalaika, banjo, mandolin "
                               "(find, note, training or run) or piano (find or note)\n";
        return nullptr;
    }
    QMMusic::BaseMainPage* page = finder->second.make();
    page->initShop();
    page->resize(PageWidth, PageHeight);
    if (mode == QLatin1String("note")) {
        // A note from the middle of the instrument's range, sharpened where it can be, sent as
        // the board sends it, once the page is on screen: the staff places notes by its height.
        auto* panel = page->findChild<QMMusic::DecoratedNotesWidget*>();
        const QString note = middleNote(finder->first);
        const int sharp = sharpWherePossible(note);
        QTimer::singleShot(0, panel, [panel, note, sharp] { panel->slotShowNote(note, sharp); });
    } else if (!findMode(mode)) {
        click(page, "DualButtonRight");
    }
    if (mode == QLatin1String("run"))
        answerThreeQuestions(page);
    return page;
}

QWidget* makeReport(const QStringList& arguments)
{
    QMMusic::KeyResults results;
    if (arguments.value(0) != QLatin1String("empty")) {
        results.insert(QStringLiteral("C"), {3, 1});
        results.insert(QStringLiteral("C#"), {0, 2});
        results.insert(QStringLiteral("E"), {4, 0});
        results.insert(QStringLiteral("G#"), {1, 1});
    }
    return new QMMusic::NotesLernReportDialog(results, nullptr);
}

const QMMusic::FinderInstrument& finderInstrument(const QString& name)
{
    for (const QMMusic::FinderInstrument& instrument : QMMusic::finderInstruments()) {
        if (instrument.name == name)
            return instrument;
    }
    return QMMusic::finderInstruments().first();
}

// The finders' parts on their own, each in the size a finder gives it.
QWidget* staffAlone()
{
    const QMMusic::FinderInstrument& guitar = finderInstrument(QStringLiteral("Guitar"));
    auto* staff = new QMMusic::NotesWidget(nullptr);
    staff->setScale(guitar.staff.scale);
    staff->setFirstLine(guitar.staff.firstLine);
    staff->setLineCount(guitar.staff.lineCount);
    staff->setLineOffset(guitar.staff.lineOffset);
    staff->setBassStaffHidden(guitar.staff.bassStaffHidden);
    staff->setTrebleStaffHidden(guitar.staff.trebleStaffHidden);
    staff->setInstrument(guitar.staffInstrument);
    staff->setStyleSheet(QMMusic::finderStyleSheet());
    staff->resize(400, 400);
    // F4 sharp, in the lowest space of the treble staff: the sign shows beside the head.
    QTimer::singleShot(0, staff, [staff] { staff->slotShowNote(QStringLiteral("F4"), 1); });
    return staff;
}

// The bar has a fixed height of its own; a frame around it gives the shot room, as the trainer does.
QWidget* lernBar()
{
    auto* host = new QFrame;
    auto* bar = new QMMusic::NotesLernBar(host);
    bar->setRight(2);
    bar->setWrong(1);
    auto* layout = new QVBoxLayout(host);
    layout->addWidget(bar);
    host->resize(380, 60);
    return host;
}

template <typename Part>
QWidget* part(int width, int height)
{
    auto* widget = new Part(nullptr);
    widget->setStyleSheet(QMMusic::finderStyleSheet());
    widget->resize(width, height);
    return widget;
}

QWidget* boardBase()
{
    QMMusic::BoardBase* board = new QMMusic::UkuleleBoard(nullptr);
    board->setStyleSheet(QMMusic::finderStyleSheet());
    board->slotSetNote(QStringLiteral("C4"), 0);
    board->resize(1200, 300);
    return board;
}

// A finder with a board, seen through its base: staff, board and side pictures without a page.
QWidget* guitarFinder()
{
    QMMusic::NotesFinder* finder = new QMMusic::GuitarOstrivel(nullptr);
    finder->setStyleSheet(QMMusic::finderStyleSheet());
    finder->resize(960, 640);
    return finder;
}

const std::map<QString, std::function<QWidget*()>>& finderParts()
{
    static const std::map<QString, std::function<QWidget*()>> parts = {
        {QStringLiteral("staff"), staffAlone},
        {QStringLiteral("trainer"), [] { return part<QMMusic::NotesTrainerWidget>(400, 360); }},
        {QStringLiteral("bar"), lernBar},
        {QStringLiteral("statistic"), [] { return part<QMMusic::NotesLernStatistic>(400, 80); }},
        {QStringLiteral("boardbase"), boardBase},
        {QStringLiteral("notesfinder"), guitarFinder},
        {QStringLiteral("pianofinder"), [] { return part<QMMusic::PianoOstrivel>(960, 640); }},
    };
    return parts;
}

QList<QStringList> everyFinderPart()
{
    QList<QStringList> examples;
    for (const auto& part : finderParts())
        examples.append({part.first});
    return examples;
}

QWidget* makeFinderPart(const QStringList& arguments)
{
    const auto part = finderParts().find(arguments.value(0));
    if (part == finderParts().end()) {
        QTextStream(stderr) << "finderpart: name one of staff, trainer, bar, statistic, boardbase, notesfinder, "
                               "pianofinder\n";
        return nullptr;
    }
    return part->second();
}

const Gallery::Registration finders({QStringLiteral("finder"), QStringLiteral("finder <instrument> [find|note|training|run]"),
                                     everyPage(), makeFinderPage});
const Gallery::Registration report({QStringLiteral("notesreport"), QStringLiteral("notesreport [empty]"),
                                    {{}, {QStringLiteral("empty")}}, makeReport});
const Gallery::Registration finderPart({QStringLiteral("finderpart"),
                                        QStringLiteral("finderpart staff|trainer|bar|statistic|boardbase|notesfinder|pianofinder"),
                                        everyFinderPart(), makeFinderPart});

}  // namespace
}  // namespace FinderEntries
