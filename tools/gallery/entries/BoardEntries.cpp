// The notes finders' boards on their own: the seven fingerboards in find or training mode, and
// the piano keyboard, each with one note highlighted.

#include "GalleryEntry.h"

#include <QMMusic/finders/BalalaikaBoard.h>
#include <QMMusic/finders/BanjoBoard.h>
#include <QMMusic/finders/BassBoard.h>
#include <QMMusic/finders/FinderStyleSheet.h>
#include <QMMusic/finders/GuitarBoard.h>
#include <QMMusic/finders/MandolinBoard.h>
#include <QMMusic/finders/PianoBoard.h>
#include <QMMusic/finders/UkuleleBoard.h>
#include <QMMusic/finders/ViolinBoard.h>

#include <QTextStream>

#include <functional>
#include <map>

namespace BoardEntries {
namespace {

// The pictures' own width, so a shot shows them pixel for pixel.
constexpr int BoardWidth = 1600;

struct BoardMaker
{
    // Builds the board with a note highlighted that lies at several places of it.
    std::function<QWidget*(bool training)> make;
    bool hasTraining = true;
};

template <typename Board>
QWidget* fingerboard(bool training, const char* note)
{
    auto* board = new Board(nullptr);
    if (training) {
        board->slotSetInTraining(true);
        board->checkTrainingButton();
    }
    board->slotSetNote(QLatin1String(note), 0);
    return board;
}

QWidget* keyboard()
{
    auto* board = new QMMusic::PianoBoard(nullptr);
    board->slotSetNote(QStringLiteral("C4"), 0);
    return board;
}

const std::map<QString, BoardMaker>& boardMakers()
{
    static const std::map<QString, BoardMaker> makers = {
        {QStringLiteral("guitar"), {[](bool t) { return fingerboard<QMMusic::GuitarBoard>(t, "A3"); }}},
        {QStringLiteral("ukulele"), {[](bool t) { return fingerboard<QMMusic::UkuleleBoard>(t, "A4"); }}},
        {QStringLiteral("violin"), {[](bool t) { return fingerboard<QMMusic::ViolinBoard>(t, "A4"); }}},
        {QStringLiteral("bass"), {[](bool t) { return fingerboard<QMMusic::BassBoard>(t, "D2"); }}},
        {QStringLiteral("balalaika"), {[](bool t) { return fingerboard<QMMusic::BalalaikaBoard>(t, "A4"); }}},
        // Past the short fifth string's peg, so its raised note shows there too.
        {QStringLiteral("banjo"), {[](bool t) { return fingerboard<QMMusic::BanjoBoard>(t, "B4"); }}},
        {QStringLiteral("mandolin"), {[](bool t) { return fingerboard<QMMusic::MandolinBoard>(t, "A4"); }}},
        {QStringLiteral("piano"), {[](bool) { return keyboard(); }, false}},
    };
    return makers;
}

QList<QStringList> everyBoard()
{
    QList<QStringList> examples;
    for (const auto& maker : boardMakers()) {
        examples.append({maker.first, QStringLiteral("find")});
        if (maker.second.hasTraining)
            examples.append({maker.first, QStringLiteral("training")});
    }
    return examples;
}

QWidget* makeBoard(const QStringList& arguments)
{
    const auto maker = boardMakers().find(arguments.value(0));
    const QString mode = arguments.value(1, QStringLiteral("find"));
    const bool knownMode = mode == QLatin1String("find") || mode == QLatin1String("training");
    if (maker == boardMakers().end() || !knownMode
        || (mode == QLatin1String("training") && !maker->second.hasTraining)) {
        QTextStream(stderr) << "board: name one of guitar, ukulele, violin, bass, balalaika, banjo, mandolin "
                               "(find or training) or piano (find)\n";
        return nullptr;
    }
    QWidget* board = maker->second.make(mode == QLatin1String("training"));
    // In the look a finder gives its board: the mode buttons are drawn by the finder's rules.
    board->setStyleSheet(QMMusic::finderStyleSheet());
    board->resize(BoardWidth, board->height());
    return board;
}

const Gallery::Registration boards({QStringLiteral("board"), QStringLiteral("board <instrument> [find|training]"),
                                    everyBoard(), makeBoard});

}  // namespace
}  // namespace BoardEntries
