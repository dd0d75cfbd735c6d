// How loud a tuner's reference tone comes out of the mixer next to a chord note: the tone has
// to be heard over the instrument being tuned, so it is as loud as a note of a chord.
#include "ManualOutput.h"
#include "TunerTestSupport.h"

#include <TestMain.h>

#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMusic/chords/GuitarChordsMainPage.h>
#include <QMMusic/tuners/CelloTuner.h>
#include <QMMusic/tuners/DoubleBassTuner.h>
#include <QMMusic/tuners/GuitarTuner.h>
#include <QMMusic/tuners/TuneButton.h>
#include <QMMusic/tuners/ViolinTuner.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <memory>

using QMMultiMedia::AudioEngine;

namespace {

constexpr int RenderTimeoutMs = 20000;
// The chord note every tuner tone is held against.
const QString ChordNote = QStringLiteral("Resources/guitar_440_E2.mp3");

struct Level
{
    double rmsDb = -200;
    double peakDb = -200;
};

double decibels(double amplitude)
{
    return 20 * std::log10(std::max(amplitude, 1e-10));
}

// The loudness a listener hears: the loudest 400 ms of the sound (short enough for a plucked
// note's attack, long enough to smooth the waves of a low tone), over both channels.
Level levelOf(const std::vector<float>& stream)
{
    constexpr size_t window = size_t(AudioEngine::sampleRate) * 2 * 400 / 1000;
    constexpr size_t step = window / 4;
    Level level;
    float peak = 0;
    for (float sample : stream)
        peak = std::max(peak, std::fabs(sample));
    level.peakDb = decibels(peak);
    for (size_t begin = 0; begin + window <= stream.size(); begin += step) {
        double sum = 0;
        for (size_t index = begin; index < begin + window; ++index)
            sum += double(stream[index]) * double(stream[index]);
        level.rmsDb = std::max(level.rmsDb, decibels(std::sqrt(sum / double(window))));
    }
    return level;
}

Level render()
{
    return levelOf(renderLikeADevice(*AudioEngine::instance(), RenderTimeoutMs));
}

Level chordNote()
{
    QMMusic::GuitarChordsMainPage page(nullptr);
    page.slotPlayChord({ChordNote});
    return render();
}

template <class Tuner>
QMMusic::TunerBasePage* makeTuner()
{
    return new Tuner(nullptr);
}

QMMusic::TuneButton* buttonLabelled(QMMusic::TunerBasePage& page, const QString& note)
{
    for (int index = 0; page.button(index); ++index) {
        if (page.button(index)->text() == note)
            return page.button(index);
    }
    return nullptr;
}

}  // namespace

using TunerFactory = QMMusic::TunerBasePage* (*)();
Q_DECLARE_METATYPE(TunerFactory)

class TestTunerLoudness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(ChordNote), "the generated samples lie in Resources/ of the working folder");
        AudioEngine::instance()->setOutput(std::make_unique<ManualOutput>());
    }

    void toneIsAsLoudAsAChordNote_data()
    {
        QTest::addColumn<TunerFactory>("tuner");
        QTest::addColumn<QString>("note");
        QTest::newRow("guitar E2") << &makeTuner<QMMusic::GuitarTuner> << "E2";
        QTest::newRow("violin A4") << &makeTuner<QMMusic::ViolinTuner> << "A4";
        QTest::newRow("cello C2") << &makeTuner<QMMusic::CelloTuner> << "C2";
        QTest::newRow("double bass E1") << &makeTuner<QMMusic::DoubleBassTuner> << "E1";
    }

    void toneIsAsLoudAsAChordNote()
    {
        QFETCH(TunerFactory, tuner);
        QFETCH(QString, note);
        const Level chord = chordNote();

        std::unique_ptr<QMMusic::TunerBasePage> page(tuner());
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QMMusic::TuneButton* button = buttonLabelled(*page, note);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        const Level tone = render();
        page.reset();
        // A tuner page built before must not make the chords louder either.
        const Level chordAfter = chordNote();

        qInfo("chord note %.1f dBFS RMS (peak %.1f); tuner %s %.1f dBFS RMS (peak %.1f); chord note afterwards %.1f",
              chord.rmsDb, chord.peakDb, qPrintable(note), tone.rmsDb, tone.peakDb, chordAfter.rmsDb);
        QVERIFY2(std::fabs(tone.rmsDb - chord.rmsDb) <= 3.0, qPrintable(QString::number(tone.rmsDb - chord.rmsDb)));
        QVERIFY(tone.peakDb < 0.0);
        QVERIFY(std::fabs(chordAfter.rmsDb - chord.rmsDb) <= 1.0);
    }
};

STRUMBRELLA_TEST_MAIN(TestTunerLoudness)

#include "tst_TunerLoudness.moc"
