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

#include <QTextStream>

#include <functional>
#include <map>

namespace {

// The program's window opens at this size.
constexpr int PageSide = 620;

using PageMaker = std::function<QWidget*()>;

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

QWidget* makeChordPage(const QStringList& arguments)
{
    const auto maker = pageMakers().find(arguments.value(0));
    if (maker == pageMakers().end()) {
        QTextStream(stderr) << "chordpage: name one of guitar, piano, ukulele, mandolin, banjo, bass, bass2, "
                               "balalaika\n";
        return nullptr;
    }
    QWidget* page = maker->second();
    page->resize(PageSide, PageSide);
    return page;
}

const Gallery::Registration chordPage({QStringLiteral("chordpage"), QStringLiteral("chordpage <instrument>"),
                                       everyInstrument(), makeChordPage});

}  // namespace
