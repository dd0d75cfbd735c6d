/*
 * Checks the sample files and the naming rules behind them in three ways. Note names of staff
 * positions and finder staves are compared with tables worked out by hand; the names the rules
 * produce are compared with the files in the resource folder; and decoded files are measured for
 * pitch, loudness, length and peak. The names come from the SoundTest functions, load() decodes
 * the files, and PitchEstimator measures the pitch. The class has no fields, so no test depends on
 * another having run before it.
 */
#include <TestMain.h>

#include "PitchEstimator.h"
#include "SoundTestSupport.h"

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/tuners/ConcertPitch.h>
#include <QMMusic/finders/FinderInstrument.h>
#include <QMMusic/finders/StaffLayout.h>
#include <QMMusic/tuners/TunerInstrument.h>

#include <QDir>
#include <QSet>

#include <cmath>

using namespace SoundTest;

// Qt Test runs a slot once for each row that the slot of the same name plus _data has added.
// QFETCH finds a column by its name and type, so both must agree between the two slots.
class TestSounds : public QObject
{
    Q_OBJECT

private slots:
    void staffPositionsNameNotes_data();
    void staffPositionsNameNotes();
    void finderStaffReachesItsNotes_data();
    void finderStaffReachesItsNotes();
    void setOfFilesFollowsTheNamingRules();
    void handCheckedNames_data();
    void handCheckedNames();
    void fundamentalIsInTune_data();
    void fundamentalIsInTune();
    void notesShareOneLoudness();
    void metronomeSounds_data();
    void metronomeSounds();
    void chordAtHalfVolumeDoesNotClip_data();
    void chordAtHalfVolumeDoesNotClip();
};

// Positions count downwards from the top, one natural note a step and seven to the octave:
// position 28 is four octaves below E8, which is E4, and two more steps reach C4 at 30.
void TestSounds::staffPositionsNameNotes_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("note");
    QTest::newRow("top") << 0 << "E8";
    QTest::newRow("C8") << 2 << "C8";
    QTest::newRow("top of treble staff") << 20 << "F5";
    QTest::newRow("bottom of treble staff") << 28 << "E4";
    QTest::newRow("middle C") << 30 << "C4";
    QTest::newRow("B3") << 31 << "B3";
    QTest::newRow("top of bass staff") << 32 << "A3";
    QTest::newRow("bottom of bass staff") << 40 << "G2";
    QTest::newRow("C0") << 58 << "C0";
    // The last two rows lie one step outside the named range at either end, where an empty name is
    // expected.
    QTest::newRow("below C0") << 59 << "";
    QTest::newRow("above the top") << -1 << "";
}

void TestSounds::staffPositionsNameNotes()
{
    QFETCH(int, position);
    QFETCH(QString, note);
    QCOMPARE(QMMusic::staffPositionNote(position), note);
}

// These are the natural notes as drawn. The semitone that the flat and sharp buttons add is not
// included here but in notesFinderNames(): the guitar's lowest D2 leads to the file for Cd2, which
// handCheckedNames() looks for.
void TestSounds::finderStaffReachesItsNotes_data()
{
    QTest::addColumn<QString>("finder");
    QTest::addColumn<QString>("highest");
    QTest::addColumn<QString>("lowest");
    // Worked out by hand from each finder's staff layout: the half spacing above the first
    // drawn line, and the last half spacing above the bottom edge of a tall staff.
    QTest::newRow("piano") << "Piano" << "E8" << "A0";
    QTest::newRow("ukulele") << "Ukulele" << "D6" << "B3";
    QTest::newRow("guitar") << "Guitar" << "D6" << "D2";
    QTest::newRow("violin") << "Violin" << "D6" << "G3";
    QTest::newRow("bass") << "Bass" << "D4" << "E1";
    QTest::newRow("balalaika") << "Balalaika" << "F6" << "B3";
    QTest::newRow("banjo") << "Banjo" << "D6" << "D3";
    QTest::newRow("mandolin") << "Mandolin" << "A6" << "G3";
}

void TestSounds::finderStaffReachesItsNotes()
{
    QFETCH(QString, finder);
    QFETCH(QString, highest);
    QFETCH(QString, lowest);
    for (const QMMusic::FinderInstrument& instrument : QMMusic::finderInstruments()) {
        if (instrument.name != finder)
            continue;
        QCOMPARE(QMMusic::staffPositionNote(QMMusic::highestNamedStaffPosition(instrument.staff)), highest);
        QCOMPARE(QMMusic::staffPositionNote(QMMusic::lowestNamedStaffPosition(instrument.staff)), lowest);
        // Leaving here keeps the QFAIL below for a finder name that matches no instrument; without
        // it such a row would pass with nothing compared.
        return;
    }
    QFAIL("no such finder");
}

void TestSounds::setOfFilesFollowsTheNamingRules()
{
    const QSet<QString> chords = chordPageNames();
    const QSet<QString> finders = notesFinderNames();
    const QSet<QString> tuners = tunerNames();
    // Counted by hand from the chord tables, the boards and staves, and the tuners' strings.
    QCOMPARE(chords.size(), 178);
    // The sets overlap, so the sizes do not simply add up. The chord names all lie within the
    // finder names, so finders and tuners alone give 359 + 410 = 769; the 750 files below less the
    // two metronome sounds are 748, which leaves 21 names shared by finders and tuners.
    QCOMPARE(finders.size(), 359);
    QCOMPARE(tuners.size(), 410);
    QVERIFY(chords - finders == QSet<QString>());

    QSet<QString> expected = chords + finders + tuners;
    expected << QStringLiteral("tick.wav") << QStringLiteral("bell.wav");
    // Other file types in the folder are ignored. If the folder is not found the list is empty,
    // and every expected name is then reported as missing.
    const QStringList present =
        QDir(kResources).entryList({QStringLiteral("*.mp3"), QStringLiteral("*.wav")}, QDir::Files);
    const QSet<QString> actual(present.begin(), present.end());
    // Both differences are taken so that a failure lists the very files concerned, which a
    // comparison of sizes could not do.
    const QSet<QString> missing = expected - actual;
    const QSet<QString> unexpected = actual - expected;
    QVERIFY2(missing.isEmpty(), qPrintable(QStringList(missing.values()).join(QLatin1Char(' '))));
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringList(unexpected.values()).join(QLatin1Char(' '))));
    QCOMPARE(actual.size(), 750);
}

// Pairs of rows fix the edges of a range: the violin has Fd3, a semitone under its lowest staff
// note G3, but not F3 one further down. A name expected to be absent matters as much as one
// expected to be present.
void TestSounds::handCheckedNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("present");
    // Chord pages: the guitar's lowest and highest reachable notes, the second bass page's top,
    // the balalaika's last note.
    QTest::newRow("guitar low") << "guitar_440_E2.mp3" << true;
    QTest::newRow("guitar chord top") << "guitar_440_C5.mp3" << true;
    QTest::newRow("bass2 top") << "bass_440_Gd3.mp3" << true;
    QTest::newRow("balalaika top") << "balalaika_440_Fd5.mp3" << true;
    QTest::newRow("no bass2 word") << "bass2_440_E1.mp3" << false;
    // Notes finders: board ranges and the notes a staff respells beyond them.
    QTest::newRow("piano flat A0") << "piano_440_Gd0.mp3" << true;
    QTest::newRow("piano sharp E8") << "piano_440_F8.mp3" << true;
    QTest::newRow("piano below") << "piano_440_G0.mp3" << false;
    QTest::newRow("piano above") << "piano_440_Fd8.mp3" << false;
    QTest::newRow("ukulele staff low") << "ukulele_440_Ad3.mp3" << true;
    QTest::newRow("guitar staff low") << "guitar_440_Cd2.mp3" << true;
    QTest::newRow("bass flat E1") << "bass_440_Dd1.mp3" << true;
    QTest::newRow("violin staff low") << "violin_440_Fd3.mp3" << true;
    QTest::newRow("violin below") << "violin_440_F3.mp3" << false;
    QTest::newRow("mandolin top") << "mandolin_440_Ad6.mp3" << true;
    QTest::newRow("balalaika staff top") << "balalaika_440_Fd6.mp3" << true;
    // Tuners: natural notes at every concert pitch, each with its own prefix.
    QTest::newRow("violin 415") << "violine_415_A4.mp3" << true;
    QTest::newRow("viola C") << "violine_440_C3.mp3" << true;
    QTest::newRow("low B 415") << "bassguitar_415_B0.mp3" << true;
    QTest::newRow("double bass 460") << "doublebass_460_E1.mp3" << true;
    QTest::newRow("dombra 452") << "dombra_452_D3.mp3" << true;
    QTest::newRow("balalaika 443") << "balalaika_443_E4.mp3" << true;
    QTest::newRow("no 441") << "guitar_441_E2.mp3" << false;
    QTest::newRow("tuner sharps none") << "cello_440_Cd2.mp3" << false;
    // Metronome.
    QTest::newRow("tick") << "tick.wav" << true;
    QTest::newRow("bell") << "bell.wav" << true;
}

void TestSounds::handCheckedNames()
{
    QFETCH(QString, fileName);
    QFETCH(bool, present);
    // Asks the disk and not the name functions, so a mistake in those functions cannot hide itself
    // in this test.
    QCOMPARE(QFile::exists(kResources + fileName), present);
}

// The second argument of equalTempered() counts semitones from A4: B0 is two above A0, which is 48
// below, hence -46 and about 29.1 Hz at a concert pitch of 415. The last column is where in the
// file the measurement starts.
void TestSounds::fundamentalIsInTune_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<double>("expectedHz");
    QTest::addColumn<double>("atSeconds");
    // The whole range: the lowest notes of every bass, the top of mandolin and piano, tuner
    // strings at both ends of the concert pitches, and a note of every voice.
    QTest::newRow("bass B0 at 415") << "bassguitar_415_B0.mp3" << equalTempered(415, -46) << 0.1;
    QTest::newRow("bass Dd1") << "bass_440_Dd1.mp3" << equalTempered(440, -42) << 0.1;
    QTest::newRow("bass E1") << "bass_440_E1.mp3" << equalTempered(440, -41) << 0.1;
    QTest::newRow("double bass E1 at 460") << "doublebass_460_E1.mp3" << equalTempered(460, -41) << 0.3;
    QTest::newRow("piano Gd0") << "piano_440_Gd0.mp3" << equalTempered(440, -49) << 0.1;
    QTest::newRow("cello C2 at 415") << "cello_415_C2.mp3" << equalTempered(415, -33) << 0.3;
    QTest::newRow("guitar E2") << "guitar_440_E2.mp3" << equalTempered(440, -29) << 0.1;
    QTest::newRow("dombra D3 at 452") << "dombra_452_D3.mp3" << equalTempered(452, -19) << 0.1;
    QTest::newRow("piano C4") << "piano_440_C4.mp3" << equalTempered(440, -9) << 0.1;
    QTest::newRow("ukulele C4 at 460") << "ukulele_460_C4.mp3" << equalTempered(460, -9) << 0.1;
    QTest::newRow("violin A4 at 415") << "violine_415_A4.mp3" << 415.0 << 0.3;
    QTest::newRow("violin A4 at 460") << "violine_460_A4.mp3" << 460.0 << 0.3;
    QTest::newRow("finder violin A4") << "violin_440_A4.mp3" << 440.0 << 0.1;
    QTest::newRow("banjo G4 at 415") << "banjo_415_G4.mp3" << equalTempered(415, -2) << 0.1;
    QTest::newRow("balalaika A4 at 460") << "balalaika_460_A4.mp3" << 460.0 << 0.1;
    QTest::newRow("mandolin E5 at 460") << "mandolin_460_E5.mp3" << equalTempered(460, 7) << 0.1;
    QTest::newRow("mandolin C6") << "mandolin_440_C6.mp3" << equalTempered(440, 15) << 0.1;
    QTest::newRow("mandolin Ad6") << "mandolin_440_Ad6.mp3" << equalTempered(440, 25) << 0.1;
    QTest::newRow("guitar Dd6") << "guitar_440_Dd6.mp3" << equalTempered(440, 18) << 0.1;
    QTest::newRow("piano F8") << "piano_440_F8.mp3" << equalTempered(440, 44) << 0.05;
}

void TestSounds::fundamentalIsInTune()
{
    QFETCH(QString, fileName);
    QFETCH(double, expectedHz);
    QFETCH(double, atSeconds);
    const DecodedAudio audio = load(fileName);
    QVERIFY2(audio.isValid(), qPrintable(audio.error()));
    // One wide range serves every row, from about 26 Hz for the piano's Gd0 to about 5588 Hz for
    // its F8. At 44100 Hz the lower limit means lags of up to 2205 samples, and the estimator then
    // needs 6619 samples, or 0.15 s, after the starting point; with fewer it returns 0.
    const PitchEstimator estimator(audio.sampleRate(), 20.0, 7000.0);
    const double measured = estimator.frequency(audio.samples(), int(atSeconds * audio.sampleRate()));
    // Tested before the conversion to cents, because the logarithm of 0 is not finite and the
    // message would say little.
    QVERIFY2(measured > 0, "no period found");
    const double cents = centsBetween(measured, expectedHz);
    // Three cents are about 0.76 Hz at 440 Hz but only 0.05 Hz at 29 Hz, so the tolerance is
    // equally strict for low and high notes.
    QVERIFY2(std::abs(cents) <= 3.0,
             qPrintable(QStringLiteral("%1 Hz, expected %2 Hz (%3 cents)").arg(measured).arg(expectedHz).arg(cents)));
}

// Struck, plucked and bowed notes of all instruments over the first 0.4 s, the moment a
// listener judges how loud a note is, as plain power after a gentle cut below 100 Hz (the
// ear hears little down there): all within a few dB of each other.
void TestSounds::notesShareOneLoudness()
{
    // All levels are gathered before any is judged, since the median needs the whole set.
    QMap<QString, double> levels;
    for (const char* name : {"guitar_440_A2.mp3", "guitar_440_E4.mp3", "bass_440_A1.mp3", "piano_440_A3.mp3",
                             "piano_440_E4.mp3", "ukulele_440_C4.mp3", "banjo_440_G4.mp3", "mandolin_440_A4.mp3",
                             "balalaika_440_A4.mp3", "violin_440_A4.mp3", "cello_440_G2.mp3", "dombra_440_D3.mp3"}) {
        const DecodedAudio audio = load(QString::fromLatin1(name));
        QVERIFY2(audio.isValid(), qPrintable(audio.error()));
        // 17640 samples at 44100 Hz; each file listed has to be at least this long.
        const int length = int(0.4 * audio.sampleRate());
        // The factor of a one-pole high-pass filter, about 0.986 at 44100 Hz. Only changes of the
        // input feed the output, so a constant offset dies away and adds little to the power.
        const double cut = std::exp(-2 * M_PI * 100.0 / audio.sampleRate());
        double previousIn = 0, previousOut = 0, power = 0;
        for (int i = 0; i < length; ++i) {
            const double x = audio.samples()[i];
            // Uses the input of the previous round, so previousIn may only be updated afterwards.
            previousOut = cut * (previousOut + x - previousIn);
            previousIn = x;
            power += previousOut * previousOut;
        }
        // The mean of squares is a power, hence 10 and not 20 times the logarithm: half the power
        // is 3 dB less.
        levels.insert(QString::fromLatin1(name), 10 * std::log10(power / length));
    }
    QVector<double> sorted = levels.values().toVector();
    std::sort(sorted.begin(), sorted.end());
    // With twelve notes this is the seventh level, the upper of the two in the middle. One note
    // that is far off hardly moves the median, so the failure names that note and not its
    // neighbours. Two notes may still differ by up to 8 dB, one at each end of the tolerance.
    const double median = sorted[sorted.size() / 2];
    for (auto it = levels.constBegin(); it != levels.constEnd(); ++it)
        QVERIFY2(std::abs(it.value() - median) <= 4.0,
                 qPrintable(QStringLiteral("%1 at %2 dB, median %3 dB").arg(it.key()).arg(it.value()).arg(median)));
}

void TestSounds::metronomeSounds_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<double>("shortestSeconds");
    QTest::addColumn<double>("longestSeconds");
    // The tick ends well before the next one at the fastest tempo (288 ms); the bell is a
    // distinct, longer accent.
    QTest::newRow("tick") << "tick.wav" << 0.005 << 0.05;
    QTest::newRow("bell") << "bell.wav" << 0.3 << 0.6;
}

void TestSounds::metronomeSounds()
{
    QFETCH(QString, fileName);
    QFETCH(double, shortestSeconds);
    QFETCH(double, longestSeconds);
    const DecodedAudio audio = load(fileName);
    QVERIFY2(audio.isValid(), qPrintable(audio.error()));
    QCOMPARE(audio.sampleRate(), 44100);
    QCOMPARE(audio.channels(), 1);
    QVERIFY2(audio.seconds() >= shortestSeconds && audio.seconds() <= longestSeconds,
             qPrintable(QString::number(audio.seconds())));
    // A 16-bit sample of -32768 decodes to exactly -1.0 and fails here, while 32767 gives 0.99997
    // and passes.
    QVERIFY(audio.peak() < 1.0);
    QVERIFY(audio.peak() > 0.5);
    // A sound that starts or stops far from zero is heard as a click. The peak test above has
    // already failed for an empty file, so first() and last() have a sample to return.
    QVERIFY(std::abs(audio.samples().first()) < 0.05 && std::abs(audio.samples().last()) < 0.01);
}

// An index is a root's number times ChordTypeCount plus the type within that root: "guitar G 7" is
// root 10 with type 6, and rows without an addend use type 0.
void TestSounds::chordAtHalfVolumeDoesNotClip_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("chordIndex");
    QTest::newRow("guitar A") << "guitar" << 0;
    QTest::newRow("guitar E") << "guitar" << 7 * QMMusic::ChordTypeCount;
    QTest::newRow("guitar G 7") << "guitar" << 10 * QMMusic::ChordTypeCount + 6;
    QTest::newRow("bass2 E") << "bass2" << 7 * QMMusic::ChordTypeCount;
    QTest::newRow("banjo C") << "banjo" << 4 * QMMusic::ChordTypeCount;
    QTest::newRow("piano C 9") << "piano" << 4 * QMMusic::ChordTypeCount + 9;
}

void TestSounds::chordAtHalfVolumeDoesNotClip()
{
    QFETCH(QString, instrument);
    QFETCH(int, chordIndex);
    const QMMusic::ChordInstrument* table = QMMusic::chordInstrument(instrument);
    // Ends the test when the instrument is unknown, before the pointer is used.
    QVERIFY(table);
    QVector<float> mix;
    int notes = 0;
    for (const QString& fileName : QMMusic::chordSampleFileNames(*table, table->chords.at(chordIndex))) {
        // An empty name has no sample to mix; load() would be handed the bare folder path and the
        // test would fail.
        if (fileName.isEmpty())
            continue;
        const DecodedAudio audio = load(fileName);
        QVERIFY2(audio.isValid(), qPrintable(audio.error()));
        // The mix grows to the longest note so far and never shrinks. New elements are zero, so a
        // longer note is added to silence where the earlier ones have ended.
        mix.resize(std::max(mix.size(), audio.samples().size()));
        // All notes begin at sample 0, so their attacks fall together as in a chord struck at
        // once.
        for (int i = 0; i < audio.samples().size(); ++i)
            mix[i] += 0.5f * audio.samples()[i];
        ++notes;
    }
    // Without this a chord that yields no files would pass with a peak of 0.
    QVERIFY(notes >= 3);
    float peak = 0;
    for (const float value : mix)
        peak = std::max(peak, std::abs(value));
    // Measures the real sum of the waveforms, in which peaks need not coincide, rather than adding
    // up the single peaks.
    QVERIFY2(peak < 1.0f, qPrintable(QStringLiteral("%1 notes peak at %2").arg(notes).arg(peak)));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
STRUMBRELLA_TEST_MAIN(TestSounds)
#include "tst_Sounds.moc"
