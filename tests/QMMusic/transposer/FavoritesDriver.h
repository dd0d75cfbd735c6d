#pragma once

#include <ModalAnswerer.h>

#include <QString>
#include <QStringList>

class QAction;
class QWidget;

namespace QMMusic {
class Transposer;
}

// Drives a strip's favourites as a user does: through the menu entries and the dialogs they
// open, each dialog answered as it appears. Shared by the tests and by the second program
// that the tests start beside them.
namespace FavoritesDriver {

// "A|,E|7" gives the tab texts "A\n" and "E\n7".
QStringList tabs(const QString& text);

// The favourites menu's entries, a separator written "--".
QStringList menuTexts(QMMusic::Transposer* strip);
// The entry with exactly this text, or null.
QAction* menuEntry(QMMusic::Transposer* strip, const QString& text);
// The entry below the separator that loads this favourite, or null.
QAction* favoriteEntry(QMMusic::Transposer* strip, const QString& name);

// The texts of every label of a window, joined with "|".
QString labelTexts(QWidget* window);

// Clicks the button of that text, or closes the window when it has none, so nothing hangs.
TestSupport::ModalAnswerer::Answer clickOrClose(const QString& text);

// What the user saw after typing a name into the save dialog.
struct SaveOutcome
{
    bool asked = false;
    QString dialogTitle;
    QString warningTitle;  // of the last warning
    QString warningText;
    QStringList offered;  // the text each save dialog opened with, in order
};

// Chooses "&Save..." and types the name; a warning that follows is recorded and confirmed.
// Should the dialog come back, it is cancelled.
SaveOutcome saveThroughMenu(QMMusic::Transposer* strip, const QString& name, bool accept = true);
// The same with a name for each time the dialog comes back; once they run out it is cancelled.
SaveOutcome saveThroughMenu(QMMusic::Transposer* strip, const QStringList& names);

// What the user saw while deleting.
struct DeleteOutcome
{
    QStringList listed;    // the names in the delete dialog
    bool found = false;    // the name was among them
    QString question;      // the texts of the question box
    bool questionPlain = false;  // every label of the question shows its text as plain text
};

// Chooses "&Delete...", picks the name in the dialog and answers the question with Yes.
DeleteOutcome deleteThroughMenu(QMMusic::Transposer* strip, const QString& name);

}  // namespace FavoritesDriver
