#pragma once

#include <QString>
#include <QVector>

namespace QMMusic {

// One of the note trainer's twelve keys, one per pitch class from C to B. A question (the note
// text of a note pair and its accidental) is answered right by the key when the note starts with
// one of the key's letters and carries that letter's accidental; the octave does not count, so
// B sharp answers C and C flat answers B.
struct TrainerKey
{
    struct Spelling
    {
        QChar letter;
        int accidental = 0;
    };

    QString name;      // under which the statistics record the answer ("C#")
    const char* text;  // the key's two-line label, UTF-8, before translation
    bool natural = true;
    QVector<Spelling> spellings;

    bool answers(const QString& note, int accidental) const;
};

// In chromatic order from C.
const QVector<TrainerKey>& trainerKeys();

}  // namespace QMMusic
