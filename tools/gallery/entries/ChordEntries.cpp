// The instrument chord pages, each on its own as a window.

#include "GalleryEntry.h"

#include <QMMusic/chords/BalalaikaChordsMainPage.h>
#include <QMMusic/chords/BanjoChordsMainPage.h>
#include <QMMusic/chords/BassChordsMainPage.h>
#include <QMMusic/chords/BassChordsMainPage2.h>
#include <QMMusic/chords/GuitarChordsMainPage.h>
#include <QMMusic/chords/MandolinChordsMainPage.h>
#include <QMMusic/chords/PianoChordsMainPage.h>
#include <QMMusic/chords/UkuleleChordsMainPage.h>

#include <QSize>
#include <QTextStream>

#include <functional>
#include <map>

namespace ChordEntries {
namespace {

// The program's window opens at this size.
constexpr int PageSide = 620;

using PageMaker = std::function<QMMusic::ChordsMainPage*()>;

const std::map<QString, PageMaker>& pageMakers()
{
    static const std::map<QString, PageMaker> makers = {
        {QStringLiteral("guitar"), [] { return new QMMusic::GuitarChordsMainPage(nullptr); }},
        {QStringLiteral("piano"), [] { return new QMMusic::PianoChordsMainPage(nullptr); }},
        {QStringLiteral("ukulele"), [] { return new QMMusic::UkuleleChordsMainPage(nullptr); }},
        {QStringLiteral("mandolin"), [] { return new QMMusic::MandolinChordsMainPage(nullptr); }},
        {QStringLiteral("banjo"), [] { return new QMMusic::BanjoChordsMainPage(nullptr); }},
        {QStringLiteral("bass"), [] { return new QMMusic::BassChordsMainPage(nullptr); }},
        {QStringLiteral("bass2"), [] { return new QMMusic::BassChordsMainPage2(nullptr); }},
        {QStringLiteral("balalaika"), [] { return new QMMusic::BalalaikaChordsMainPage(nullptr); }},
    };
    return makers;
}

QList<QStringList> everyInstrument()
{
    QList<QStringList> examples;
    for (const auto& maker : pageMakers())
        examples.append({maker.first});
    return examples;
}

// "WIDTHxHEIGHT" as a size; the program's opening size for any other text.
QSize pageSize(const QString& text)
{
    const QStringList sides = text.split(QLatin1Char('x'));
    const QSize size(sides.value(0).toInt(), sides.value(1).toInt());
    return sides.size() == 2 && !size.isEmpty() ? size : QSize(PageSide, PageSide);
}

// The page of the instrument, showing the chord named (as the chooser writes it, "B #9"), at the
// size given; a page smaller than its minimum keeps the minimum.
QWidget* makeChordPage(const QStringList& arguments)
{
    const auto maker = pageMakers().find(arguments.value(0));
    if (maker == pageMakers().end()) {
        QTextStream(stderr) << "chordpage: name one of guitar, piano, ukulele, mandolin, banjo, bass, bass2, "
                               "balalaika\n";
        return nullptr;
    }
    QMMusic::ChordsMainPage* page = maker->second();
    if (arguments.size() > 1)
        page->setChord(arguments.at(1));
    page->resize(pageSize(arguments.value(2)));
    return page;
}

const Gallery::Registration chordPage({QStringLiteral("chordpage"),
                                       QStringLiteral("chordpage <instrument> [<chord> [<width>x<height>]]"),
                                       everyInstrument(), makeChordPage});

}  // namespace
}  // namespace ChordEntries
