#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace QMMusic {

// One tuner page: its picture, the notes of its string buttons from button 0 on, and the
// prefix of its sample files (prefix + "_" + concert pitch + "_" + note + ".mp3").
// Plain data (QtCore only) shared by the tuner pages and the sample generator.
struct TunerInstrument
{
    QString name;
    QString picture;
    QStringList notes;
    QString samplePrefix;
};

// The eleven tuners in the order of their pages.
const QVector<TunerInstrument>& tunerInstruments();
// The tuner of that name ("Violin", "DoubleBass", ...); one without strings for any other name.
const TunerInstrument& tunerInstrument(const QString& name);

}  // namespace QMMusic
