/*
 * Builds the piano's staff panel and keyboard, then leaves their connections and layout to
 * FinderAssembly. One board name serves both the instrument lookup and the layout, so the two
 * calls must agree on it.
 */
#include <QMMusic/finders/PianoOstrivel.h>

#include <QMMusic/finders/DecoratedNotesWidget.h>
#include <QMMusic/finders/FinderAssembly.h>
#include <QMMusic/finders/FinderInstrument.h>
#include <QMMusic/finders/PianoBoard.h>

namespace QMMusic {

PianoOstrivel::PianoOstrivel(QWidget* parent)
    : QFrame(parent)
    , staffPanel(new DecoratedNotesWidget(nullptr))
    , board(new PianoBoard(nullptr))
{
    const QString boardName = QStringLiteral("Piano");
    // The piano's staff keeps the panel's default layout and name.
    staffPanel->setInstrument(FinderAssembly::instrument(boardName).staffInstrument);
    FinderAssembly::connectNoteRoads(staffPanel, board);
    FinderAssembly::layOut(this, staffPanel, board, boardName);
}

}  // namespace QMMusic
