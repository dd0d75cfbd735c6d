// The eight notes-finder pages in find mode, in training mode and during a training run with a
// few answers given, and the trainer's report.

#include "GalleryEntry.h"

#include <QMMusic/finders/BalalaikaOstrivelMainPage.h>
#include <QMMusic/finders/BanjoOstrivelMainPage.h>
#include <QMMusic/finders/BassOstrivelMainPage.h>
#include <QMMusic/finders/GuitarOstrivelMainPage.h>
#include <QMMusic/finders/MandolinOstrivelMainPage.h>
#include <QMMusic/finders/NotesLernReportDialog.h>
#include <QMMusic/finders/PianoOstrivelMainPage.h>
#include <QMMusic/finders/UkuleleOstrivelMainPage.h>
#include <QMMusic/finders/ViolinOstrivelMainPage.h>

#include <QPushButton>
#include <QTextStream>

#include <functional>
#include <map>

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

const QStringList Modes{QStringLiteral("find"), QStringLiteral("training"), QStringLiteral("run")};

QList<QStringList> everyPage()
{
    QList<QStringList> examples;
    for (const auto& finder : finderPages()) {
        for (const QString& mode : Modes) {
            if (mode == Modes.first() || finder.second.hasTraining)
                examples.append({finder.first, mode});
        }
    }
    return examples;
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
        || (mode != Modes.first() && !finder->second.hasTraining)) {
        QTextStream(stderr) << "finder: name one of guitar, ukulele, violin, bass, balalaika, banjo, mandolin "
                               "(find, training or run) or piano (find)\n";
        return nullptr;
    }
    QMMusic::BaseMainPage* page = finder->second.make();
    page->initShop();
    page->resize(PageWidth, PageHeight);
    if (mode != Modes.first())
        click(page, "DualButtonRight");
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

const Gallery::Registration finders({QStringLiteral("finder"), QStringLiteral("finder <instrument> [find|training|run]"),
                                     everyPage(), makeFinderPage});
const Gallery::Registration report({QStringLiteral("notesreport"), QStringLiteral("notesreport [empty]"),
                                    {{}, {QStringLiteral("empty")}}, makeReport});

}  // namespace
