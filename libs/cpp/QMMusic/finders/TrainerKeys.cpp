/*
 * Keeps one shared table of twelve keys and tests a question against a key's spellings. A key
 * matches when one spelling agrees in both letter and accidental.
 */
#include <QMMusic/finders/TrainerKeys.h>

#include <QCoreApplication>

namespace QMMusic {

// For the note "B4" with accidental 1, the C key matches through {'B', 1}, while the B key fails
// on {'B', 0}. An empty note matches no key.
bool TrainerKey::answers(const QString& note, int noteAccidental) const
{
    for (const Spelling& spelling : spellings) {
        if (note.startsWith(spelling.letter) && noteAccidental == spelling.accidental)
            return true;
    }
    return false;
}

const QVector<TrainerKey>& trainerKeys()
{
// Marks the label for translation in the widget's context but leaves the text itself unchanged, so
// whoever shows it must translate it.
#define KEY_TEXT(text) QT_TRANSLATE_NOOP("QMMusic::NotesTrainerWidget", text)
    // Built on the first call; later calls return the same table.
    static const QVector<TrainerKey> keys = {
        {QStringLiteral("C"), KEY_TEXT("C\n(do)"), true, {{'C', 0}, {'B', 1}}},
        {QStringLiteral("C#"), KEY_TEXT("C#\nD\u266D"), false, {{'C', 1}, {'D', -1}}},
        {QStringLiteral("D"), KEY_TEXT("D\n(re)"), true, {{'D', 0}}},
        {QStringLiteral("D#"), KEY_TEXT("D#\nE\u266D"), false, {{'D', 1}, {'E', -1}}},
        {QStringLiteral("E"), KEY_TEXT("E\n(mi)"), true, {{'E', 0}, {'F', -1}}},
        {QStringLiteral("F"), KEY_TEXT("F\n(fa)"), true, {{'F', 0}, {'E', 1}}},
        {QStringLiteral("F#"), KEY_TEXT("F#\nG\u266D"), false, {{'F', 1}, {'G', -1}}},
        {QStringLiteral("G"), KEY_TEXT("G\n(sol)"), true, {{'G', 0}}},
        {QStringLiteral("G#"), KEY_TEXT("G#\nA\u266D"), false, {{'G', 1}, {'A', -1}}},
        {QStringLiteral("A"), KEY_TEXT("A\n(la)"), true, {{'A', 0}}},
        {QStringLiteral("A#"), KEY_TEXT("A#\nB\u266D"), false, {{'A', 1}, {'B', -1}}},
        {QStringLiteral("B"), KEY_TEXT("B\n(si)"), true, {{'B', 0}, {'C', -1}}},
    };
#undef KEY_TEXT
    return keys;
}

}  // namespace QMMusic
