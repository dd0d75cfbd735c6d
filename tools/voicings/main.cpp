// Finds, for every cell of the fretted chord tables that breaks the promise of its chord's
// name or stretches beyond the page's reach, the closest voicing a player can finger, prints
// what it found as Markdown tables and, with --rewrite, writes the new cells into the chord
// data source.

#include "ChordTones.h"
#include "Fingering.h"
#include "TableRewriter.h"
#include "VoicingSearch.h"
#include "common/GeneratorRun.h"

#include <QMMusic/chords/ChordTables.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

using GeneratorRun::printLine;

namespace {

// One table cell under examination. The instrument is borrowed, not owned: main takes its address
// inside the loop over chordInstruments(), and printTable and rewrite still read its name after
// that loop has ended, so the instruments must outlive the three lists.
struct Cell
{
    const QMMusic::ChordInstrument* instrument = nullptr;
    int index = 0;
    QVector<int> given;
    QVector<int> found;  // empty when nothing qualifies
    QString reason;
};

QString spaced(const QVector<int>& values)
{
    // An empty list is how a failed search arrives here, so it prints as a word instead of leaving
    // a blank table cell.
    return values.isEmpty() ? QStringLiteral("none") : Voicings::cellText(values).remove(QLatin1Char(','));
}

// Selects which field of a Cell fills an extra column, so the three reports can share printTable
// and still differ in headings and column order.
enum class Column
{
    Found,
    Reason
};

// A Markdown table: index, page, name and given values of each cell, then the columns asked for.
void printTable(const QString& title, const QVector<QPair<QString, Column>>& columns, const QVector<Cell>& cells)
{
    // Header and rule grow together in the loop below, because Markdown needs the same number of
    // columns in both.
    QString header = QStringLiteral("| index | page | name | given |");
    QString rule = QStringLiteral("|---|---|---|---|");
    for (const auto& column : columns) {
        header += QLatin1Char(' ') + column.first + QStringLiteral(" |");
        rule += QStringLiteral("---|");
    }
    printLine(QStringLiteral("\n%1 (%2)\n").arg(title).arg(cells.size()));
    printLine(header);
    printLine(rule);
    for (const Cell& cell : cells) {
        // The three strings go into one arg() call, which fills %2 to %4 in a single pass, so a
        // percent sign inside a name is not taken for a placeholder.
        QString line = QStringLiteral("| %1 | %2 | %3 | %4 |")
                           .arg(cell.index)
                           .arg(cell.instrument->name, Voicings::chordName(cell.index), spaced(cell.given));
        for (const auto& column : columns)
            line += QLatin1Char(' ') + (column.second == Column::Found ? spaced(cell.found) : cell.reason)
                    + QStringLiteral(" |");
        printLine(line);
    }
}

QString stretch(const QVector<int>& values)
{
    return QStringLiteral("span %1, %2 fingers").arg(Voicings::fretSpan(values)).arg(Voicings::fingersNeeded(values));
}

// Applies all edits to the text in memory and writes once at the end, so an error in any
// instrument's table returns false with the file untouched.
bool rewrite(const QString& path, const QVector<Cell>& changed)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printLine(QStringLiteral("voicing search: cannot read %1").arg(path));
        return false;
    }
    QString source = QString::fromUtf8(file.readAll());
    // Groups the cells by instrument name, since rewriteCells handles one instrument per call. The
    // maps are sorted, so tables and indexes are visited in the same order on each run.
    QMap<QString, QMap<int, QVector<int>>> byInstrument;
    for (const Cell& cell : changed)
        byInstrument[cell.instrument->name].insert(cell.index, cell.found);
    for (auto table = byInstrument.cbegin(); table != byInstrument.cend(); ++table) {
        QString error;
        if (!Voicings::rewriteCells(&source, table.key(), table.value(), &error)) {
            printLine(QStringLiteral("voicing search: %1").arg(error));
            return false;
        }
    }
    if (!GeneratorRun::writeIfChanged(path, source.toUtf8())) {
        printLine(QStringLiteral("voicing search: cannot write %1").arg(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Finds fingerable voicings for chord table cells that miss a tone their name promises."));
    parser.addHelpOption();
    const QCommandLineOption rewriteOption(QStringLiteral("rewrite"),
                                           QStringLiteral("Write the new cells into this chord data source."),
                                           QStringLiteral("file"));
    parser.addOption(rewriteOption);
    // Ends the program by itself for --help or an unknown option, so the search below runs only
    // with valid arguments.
    parser.process(application);

    QVector<Cell> changed;
    QVector<Cell> kept;
    QVector<Cell> stretched;
    for (const QMMusic::ChordInstrument& instrument : QMMusic::chordInstruments()) {
        if (instrument.isPiano())
            continue;
        for (int index = 0; index < QMMusic::ChordCount; ++index) {
            Cell cell{&instrument, index, instrument.chords.at(index), {}, {}};
            const QStringList faults = Voicings::harmonyFaults(instrument, index, cell.given);
            // Reach is tested against two limits: here the instrument's own widest span, further
            // down the default of isFingerable. A cell that passes the first but not the second is
            // only reported.
            const bool withinReach = Voicings::isFingerable(cell.given, Voicings::widestSpanOn(instrument));
            if (faults.isEmpty() && withinReach) {
                if (!Voicings::isFingerable(cell.given)) {
                    // The closest voicing is computed for the report alone; the cell goes into
                    // stretched, which is never handed to rewrite.
                    cell.reason = stretch(cell.given);
                    cell.found = Voicings::closestVoicing(instrument, index, cell.given);
                    stretched.append(cell);
                }
                continue;
            }
            // With no harmony faults, this point is reached only because the reach test failed, so
            // the stretch is the reason. A cell with both problems lists just its harmony faults.
            cell.reason = faults.isEmpty() ? stretch(cell.given) : faults.join(QStringLiteral("; "));
            // An empty result sends the cell to kept, so changed holds only cells with a voicing
            // and rewrite never receives an empty one.
            cell.found = Voicings::closestVoicing(instrument, index, cell.given);
            (cell.found.isEmpty() ? kept : changed).append(cell);
        }
    }

    printTable(QStringLiteral("Cells given a new voicing"),
               {{QStringLiteral("new"), Column::Found}, {QStringLiteral("what is wrong with the given"), Column::Reason}},
               changed);
    printTable(QStringLiteral("Cells kept: no fingerable voicing within reach keeps the promise"),
               {{QStringLiteral("what is wrong"), Column::Reason}}, kept);
    printTable(QStringLiteral("Cells that keep the promise over five frets, which their page allows (left alone)"),
               {{QStringLiteral("stretch"), Column::Reason}, {QStringLiteral("closest fingerable"), Column::Found}},
               stretched);

    // The tables are already printed, so a failed rewrite still leaves the full report and shows
    // in exit code 1. Cells without a replacement do not affect the exit code.
    if (parser.isSet(rewriteOption) && !rewrite(parser.value(rewriteOption), changed))
        return 1;
    return 0;
}
