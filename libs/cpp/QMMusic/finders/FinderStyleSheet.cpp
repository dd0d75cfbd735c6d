/*
 * Builds the text of a Qt style sheet from two parts: a rule for the staff panel, whose selector
 * list is made at run time from the finder instruments, and a fixed block for the buttons, keys
 * and labels. Apart from the two label selectors that go by class, a widget takes its look only if
 * its code gives it the exact object name written here. The text is put together anew at each call
 * and nothing is kept between calls.
 */
#include <QMMusic/finders/FinderStyleSheet.h>

#include <QMMusic/finders/FinderInstrument.h>

#include <QStringList>

namespace QMMusic {

namespace {

// Of two matching rules with equal weight Qt takes the later one, so the order matters: the sign
// buttons' :checked rule stands after :hover, and a checked button stays orange under the mouse.
// "Key" is the name of the trainer's natural keys and "Keyd" of its sharp ones. The 32px radius is
// half the start button's 64 pixel side, which makes it a circle. In a selector Qt writes the
// namespace's "::" as "--".
const char* const Rules = R"(
QLabel#NoteLabel { color: rgb(20,20,24); background: transparent; border: none; border-image: none; }
QPushButton#FlatSignButton, QPushButton#SharpSignButton, QPushButton#NaturalSignButton {
    background: rgb(236,228,206); border: 1px solid rgb(170,156,120); border-radius: 6px; padding: 2px; }
QPushButton#FlatSignButton:hover, QPushButton#SharpSignButton:hover, QPushButton#NaturalSignButton:hover {
    background: rgb(246,240,224); }
QPushButton#FlatSignButton:checked, QPushButton#SharpSignButton:checked, QPushButton#NaturalSignButton:checked {
    background: rgb(242,166,52); border-color: rgb(178,104,22); }
QPushButton#FlatSignButton { image: url(:/flatsign.png); }
QPushButton#SharpSignButton { image: url(:/sharpsign.png); }
QPushButton#NaturalSignButton { image: url(:/naturalsign.png); }
QPushButton#Key { color: rgb(20,20,24); font-weight: bold;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(255,255,255), stop:1 rgb(214,214,206));
    border: 1px solid rgb(120,120,112); border-radius: 5px; }
QPushButton#Keyd { color: rgb(240,240,236); font-weight: bold;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(70,70,74), stop:1 rgb(18,18,20));
    border: 1px solid rgb(10,10,12); border-radius: 5px; }
QPushButton#Key:pressed, QPushButton#Keyd:pressed { background: rgb(242,166,52); color: rgb(20,20,24); }
QPushButton#Key:disabled { color: rgb(150,150,144); }
QPushButton#Keyd:disabled { color: rgb(120,120,120); }
QPushButton#RoundButton { color: white; font-weight: bold; border: 2px solid rgb(20,70,20); border-radius: 32px;
    background: qradialgradient(cx:0.5, cy:0.4, radius:0.6, fx:0.5, fy:0.3, stop:0 rgb(50,130,50), stop:1 rgb(20,80,20)); }
QPushButton#RoundButton:checked { border-color: rgb(90,20,20);
    background: qradialgradient(cx:0.5, cy:0.4, radius:0.6, fx:0.5, fy:0.3, stop:0 rgb(190,60,50), stop:1 rgb(120,24,20)); }
QMMusic--NotesLernStatistic QLabel, QMMusic--NotesTrainerWidget QLabel {
    background: white; border: 1px solid rgb(170,156,120); border-radius: 4px; }
QPushButton#DualButtonLeft, QPushButton#DualButtonRight { color: rgb(226,226,222); padding: 4px 12px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(90,90,90), stop:1 rgb(40,40,40));
    border: 1px solid rgb(20,20,20); }
QPushButton#DualButtonLeft { border-top-left-radius: 10px; border-bottom-left-radius: 10px; }
QPushButton#DualButtonRight { border-top-right-radius: 10px; border-bottom-right-radius: 10px; border-left: none; }
QPushButton#DualButtonLeft:checked, QPushButton#DualButtonRight:checked { color: rgb(20,20,24);
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(250,196,96), stop:1 rgb(214,134,36)); }
)";

// The staff panel is named after its finder's board ("DecoratedNotesWidgetGuitar"), the
// piano's keeps the plain name.
QString staffPanelRule()
{
    // The list starts with the plain name and gains one selector per instrument; an instrument
    // named "Guitar" adds "QFrame#DecoratedNotesWidgetGuitar", so one rule body serves all the
    // panels.
    QStringList selectors{QStringLiteral("QFrame#DecoratedNotesWidget")};
    for (const FinderInstrument& instrument : finderInstruments())
        selectors.append(QStringLiteral("QFrame#DecoratedNotesWidget") + instrument.name);
    return selectors.join(QStringLiteral(", "))
           + QStringLiteral(" { background: rgb(244,238,222); border: 1px solid rgb(170,156,120); "
                            "border-radius: 8px; }\n");
}

}  // namespace

QString finderStyleSheet()
{
    return staffPanelRule() + QLatin1String(Rules);
}

}  // namespace QMMusic
