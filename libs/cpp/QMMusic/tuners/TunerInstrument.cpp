/*
 * Holds the static table that gives a tuner page its picture, button labels and sample names, and
 * finds an entry by name with a linear search. Labels and file names come from the same note
 * strings, so respelling a note changes both.
 */
#include <QMMusic/tuners/TunerInstrument.h>

namespace QMMusic {

const QVector<TunerInstrument>& tunerInstruments()
{
    // Notes follow the order of the buttons, not of pitch: the ukulele begins G4, C4. Violin and
    // Viola share a prefix, so A4 on either plays the same file.
    static const QVector<TunerInstrument> instruments = {
        {QStringLiteral("Violin"), QStringLiteral(":/Violin.jpg"), {"G3", "D4", "A4", "E5"}, QStringLiteral("violine")},
        // The viola shares the violin's samples; only its C string has a file of its own.
        {QStringLiteral("Viola"), QStringLiteral(":/Viola.jpg"), {"C3", "G3", "D4", "A4"}, QStringLiteral("violine")},
        {QStringLiteral("Cello"), QStringLiteral(":/Cello.jpg"), {"C2", "G2", "D3", "A3"}, QStringLiteral("cello")},
        {QStringLiteral("DoubleBass"), QStringLiteral(":/DoubleBass.jpg"), {"E1", "A1", "D2", "G2"},
         QStringLiteral("doublebass")},
        {QStringLiteral("Guitar"), QStringLiteral(":/Guitar.jpg"), {"E2", "A2", "D3", "G3", "B3", "E4"},
         QStringLiteral("guitar")},
        // Five strings; the page starts with the low B hidden.
        {QStringLiteral("BassGuitar"), QStringLiteral(":/BassGuitar.jpg"), {"B0", "E1", "A1", "D2", "G2"},
         QStringLiteral("bassguitar")},
        {QStringLiteral("Ukulele"), QStringLiteral(":/Ukulele.jpg"), {"G4", "C4", "E4", "A4"}, QStringLiteral("ukulele")},
        {QStringLiteral("Banjo"), QStringLiteral(":/Banjo.jpg"), {"G4", "D3", "G3", "B3", "D4"}, QStringLiteral("banjo")},
        {QStringLiteral("Balalaika"), QStringLiteral(":/Balalaika.jpg"), {"E4", "E4", "A4"}, QStringLiteral("balalaika")},
        {QStringLiteral("Mandolin"), QStringLiteral(":/Mandolin.jpg"), {"G3", "D4", "A4", "E5"}, QStringLiteral("mandolin")},
        {QStringLiteral("Dombra"), QStringLiteral(":/Dombra.jpg"), {"D3", "G3"}, QStringLiteral("dombra")},
    };
    return instruments;
}

// The match is exact, case included: "DoubleBass" is found, "Double Bass" is not. Either way the
// result refers to a static object, so a caller may keep the reference.
const TunerInstrument& tunerInstrument(const QString& name)
{
    static const TunerInstrument none;
    for (const TunerInstrument& instrument : tunerInstruments()) {
        if (instrument.name == name)
            return instrument;
    }
    return none;
}

}  // namespace QMMusic
