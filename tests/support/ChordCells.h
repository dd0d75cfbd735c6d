#pragma once

#include <QMMusic/chords/ChordTables.h>

#include <QString>
#include <QVector>

// Chord table cells written as the tables write them, for tests that link QMMusic.
namespace TestSupport {

// "x 0 2 2" -> {-1, 0, 2, 2}
inline QVector<int> cellValues(const char* text)
{
    QVector<int> result;
    for (const QString& token : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        result.append(token == QLatin1String("x") ? -1 : token.toInt());
    return result;
}

// The chord data of an instrument; an unknown name stops the test program.
inline const QMMusic::ChordInstrument& chordInstrumentNamed(const QString& name)
{
    const QMMusic::ChordInstrument* instrument = QMMusic::chordInstrument(name);
    if (!instrument)
        qFatal("no chord instrument %s", qPrintable(name));
    return *instrument;
}

}  // namespace TestSupport
