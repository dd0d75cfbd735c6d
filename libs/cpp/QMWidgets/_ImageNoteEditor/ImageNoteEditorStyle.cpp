/*
 * Builds the style sheet text of the annotation editor and the bare buttons it is meant for. The
 * two meet through object names: each entry of the icon table becomes an ID selector, and a button
 * created with that name picks up the matching rules. The sheet is put together from general to
 * particular, with fixed window rules first, then the look shared by the picture buttons, then
 * exceptions and pictures. Later parts rely on that order to override earlier ones.
 */
#include <QMWidgets/_ImageNoteEditor/ImageNoteEditorStyle.h>

#include <QMWidgets/_ImageNoteEditor/ImageNoteIcons.h>

#include <QPushButton>
#include <QStringList>

namespace QMWidgets {

namespace {

// With "pen" and "_checked" this gives url(:/imagenote/pen_checked.png); an empty suffix names the
// basic picture.
QString pictureUrl(const char* picture, const char* suffix)
{
    return QStringLiteral("url(:/%1%2%3.png)")
        .arg(QLatin1String(ImageNoteIcons::Folder), QLatin1String(picture), QLatin1String(suffix));
}

QString buttonRules(const ImageNoteIcons::ButtonIcon& icon)
{
    const QString selector = QStringLiteral("QPushButton#") + QLatin1String(icon.objectName);
    QString rules = QStringLiteral("%1 { image: %2; }\n").arg(selector, pictureUrl(icon.picture, ""));
    // The state selector is more specific than the plain one, so its picture wins while the state
    // holds.
    if (icon.states == ImageNoteIcons::States::Checkable)
        rules += QStringLiteral("%1:checked { image: %2; }\n").arg(selector, pictureUrl(icon.picture, "_checked"));
    if (icon.states == ImageNoteIcons::States::Disableable)
        rules += QStringLiteral("%1:disabled { image: %2; }\n").arg(selector, pictureUrl(icon.picture, "_disabled"));
    return rules;
}

// Every picture button: no frame, a soft plate under the mouse, amber when its tool is chosen.
QString sharedButtonRules()
{
    QStringList selectors;
    for (const ImageNoteIcons::ButtonIcon& icon : ImageNoteIcons::Buttons)
        selectors << QStringLiteral("QPushButton#") + QLatin1String(icon.objectName);
    const QString all = selectors.join(QStringLiteral(", "));
    QStringList hovered;
    QStringList checked;
    QStringList pressed;
    QStringList indicators;
    // A state suffix binds to one selector, not to a comma-separated list, so it is added to each
    // name before joining.
    for (const QString& selector : selectors) {
        hovered << selector + QStringLiteral(":hover");
        checked << selector + QStringLiteral(":checked");
        pressed << selector + QStringLiteral(":pressed");
        indicators << selector + QStringLiteral("::menu-indicator");
    }
    // Hover, pressed and checked rules are equally specific, so the last match wins: pressed beats
    // hover, and a chosen tool stays amber even under the mouse.
    return all
           + QStringLiteral(
               " { border: none; border-radius: 6px; padding: 4px; min-width: 24px; min-height: 24px;"
               " background: transparent; }\n")
           + hovered.join(QStringLiteral(", ")) + QStringLiteral(" { background: rgba(255, 255, 255, 36); }\n")
           + pressed.join(QStringLiteral(", ")) + QStringLiteral(" { background: rgba(255, 255, 255, 70); }\n")
           + checked.join(QStringLiteral(", ")) + QStringLiteral(" { background: #f2a634; }\n")
           + indicators.join(QStringLiteral(", ")) + QStringLiteral(" { image: none; width: 0px; }\n");
}

}  // namespace

QString imageNoteEditorStyleSheet()
{
    // Qt style sheets write the namespace separator "::" as "--" in class names.
    QString sheet = QStringLiteral(
        "QMWidgets--ImageNoteEditor { background: #3a3a3f; }\n"
        "QFrame#ImageNoteEditorTools { background: #26262a; }\n"
        "QMWidgets--ImageNoteEditor QScrollArea { background: #1c1c1f; border: 1px solid #26262a; }\n"
        "QMWidgets--ImageNoteEditor QWidget#qt_scrollarea_viewport { background: #1c1c1f; }\n"
        "QWidget#ImageNoteEditorColorDecor { background: #26262a; border-radius: 4px; }\n"
        "QPushButton#NewScreenShowButton { color: #e2e2de; background: #47474d; border: 2px solid #f2a634;"
        " border-radius: 8px; font-size: 11px; font-weight: bold; }\n"
        "QPushButton#NewScreenShowButton:hover { background: #56565d; }\n"
        "QPushButton#NewScreenShowButton:pressed { background: #f2a634; color: #242428; }\n");
    // Must come before the note buttons' plates, which override the transparent background here by
    // being later at equal specificity.
    sheet += sharedButtonRules();
    // The note's buttons lie over the picture: each on a dark plate of its own, so the text box
    // above them stays see-through.
    sheet += QStringLiteral(
        "QPushButton#NoteEditWidgetAccept, QPushButton#NoteEditWidgetReject, QPushButton#NoteEditWidgetInc,"
        " QPushButton#NoteEditWidgetDec { background: rgba(30, 30, 34, 200); }\n");
    for (const ImageNoteIcons::ButtonIcon& icon : ImageNoteIcons::Buttons)
        sheet += buttonRules(icon);
    return sheet;
}

// The button is returned without a parent, so the caller owns it until a layout or parent widget
// takes it.
QPushButton* imageNoteFlatButton(const QString& objectName, const QString& toolTip)
{
    auto* button = new QPushButton;
    button->setFlat(true);
    button->setObjectName(objectName);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

}  // namespace QMWidgets
