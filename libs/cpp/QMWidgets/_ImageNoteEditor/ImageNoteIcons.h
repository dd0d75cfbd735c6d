#pragma once

// The pictures of the annotation editor's text-less buttons, shared by the editor's style sheet
// and the picture generator that draws them, so the two always agree on names.
namespace QMWidgets {
namespace ImageNoteIcons {

// Below ":/" in the resources.
constexpr const char* Folder = "imagenote/";

enum class States
{
    Plain,
    // A second picture "<name>_checked.png" for the pressed state of a tool.
    Checkable,
    // A second picture "<name>_disabled.png" for a button that is switched off.
    Disableable
};

struct ButtonIcon
{
    const char* objectName;
    const char* picture;
    States states;
};

inline constexpr ButtonIcon Buttons[] = {
    {"ImageNoteEditorPen", "pen", States::Checkable},
    {"ImageNoteEditorEraser", "eraser", States::Checkable},
    {"ImageNoteEditorHighlighter", "highlighter", States::Checkable},
    {"ImageNoteEditorRectangle", "rectangle", States::Checkable},
    {"ImageNoteEditorFilledRectangle", "filled_rectangle", States::Checkable},
    {"ImageNoteEditorOval", "oval", States::Checkable},
    {"ImageNoteEditorBlur", "blur", States::Checkable},
    {"ImageNoteEditorFilledOval", "filled_oval", States::Checkable},
    {"ImageNoteEditorLine", "line", States::Checkable},
    {"ImageNoteEditorArrow", "arrow", States::Checkable},
    {"ImageNoteEditorText", "text", States::Checkable},
    {"ImageNoteEditorThikness", "thickness", States::Plain},
    {"ImageNoteEditorUndo", "undo", States::Disableable},
    {"ImageNoteEditorRedo", "redo", States::Disableable},
    {"ImageNoteEditorSave", "save", States::Plain},
    {"ImageNoteEditorMoreApps", "more_apps", States::Plain},
    {"ImageNoteEditorApp", "app_menu", States::Plain},
    {"ImageNoteEditorQuit", "quit", States::Plain},
    {"NoteEditWidgetAccept", "note_accept", States::Plain},
    {"NoteEditWidgetReject", "note_cancel", States::Plain},
    {"NoteEditWidgetInc", "note_larger", States::Plain},
    {"NoteEditWidgetDec", "note_smaller", States::Plain},
};

// Drawn at twice the size a button shows them, so they stay sharp on dense screens.
constexpr int PictureSide = 48;

}  // namespace ImageNoteIcons
}  // namespace QMWidgets
