// The note trainer: judging an answer on each key, start and stop, the run's time (across
// midnight too), the score bar's parts in pixels, and the report of the answers per key.
#include <ModalAnswerer.h>
#include <TestMain.h>

#include <QMMusic/finders/NotesLernBar.h>
#include <QMMusic/finders/NotesLernReportDialog.h>
#include <QMMusic/finders/NotesLernStatistic.h>
#include <QMMusic/finders/NotesTrainerWidget.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTime>

#include <algorithm>
#include <memory>

namespace {

// The trainer's keys by pitch, from C.
const QStringList ChromaticKeys{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Only the first line of a button's text is compared, so a caption with further lines still
// matches. The comparison is exact, which keeps "C" from finding "C#". Null comes back when no
// button matches, so a misspelled key name has to be caught before the key is pressed.
QPushButton* keyNamed(QWidget* trainer, const QString& name)
{
    for (QPushButton* key : trainer->findChildren<QPushButton*>()) {
        if (key->text().section(QLatin1Char('\n'), 0, 0) == name)
            return key;
    }
    return nullptr;
}

// Found by object name rather than by caption, because the caption changes between Start and Stop.
QPushButton* startButton(QWidget* trainer)
{
    return trainer->findChild<QPushButton*>(QStringLiteral("RoundButton"));
}

// Searches nested children too and returns the raw text, markup included, so comparisons must
// spell out the tags. The order is that of the object tree, not of the screen.
QStringList labelTexts(QWidget* widget)
{
    QStringList texts;
    for (QLabel* label : widget->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// The first question is asked inside this click, before the caller can attach a spy. A spy added
// afterwards therefore counts only the questions that follow an answer.
std::unique_ptr<QMMusic::NotesTrainerWidget> startedTrainer()
{
    auto trainer = std::make_unique<QMMusic::NotesTrainerWidget>(nullptr);
    trainer->show();
    QTest::mouseClick(startButton(trainer.get()), Qt::LeftButton);
    return trainer;
}

// One row of a report: the key, its bar's counts, and its two count labels.
struct ReportRow
{
    QString key;
    // A count of -1 means no bar was read, which keeps it apart from a real count of zero.
    int right = -1;
    int wrong = -1;
};

// The rows of a report dialog, top to bottom, as they are laid out on screen.
QVector<ReportRow> reportRows(QWidget* dialog)
{
    // Each row is kept with the top of its bar, because findChildren does not promise screen
    // order.
    QVector<QPair<int, ReportRow>> placed;
    for (QMMusic::NotesLernBar* bar : dialog->findChildren<QMMusic::NotesLernBar*>()) {
        ReportRow row;
        row.right = bar->right();
        row.wrong = bar->wrong();
        // geometry() is relative to the parent, so this comparison needs the bar and its labels to
        // sit in the same parent, and the layout must already be done.
        const QRect barArea = bar->geometry();
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            const QRect area = label->geometry();
            // The key's label is the one centred within the bar's height and ending left of it. A
            // bar at top 30 and 24 high covers 30 to 53, so a label centred on 42 belongs to it.
            // If several labels qualify, the last one found wins.
            if (area.center().y() >= barArea.top() && area.center().y() <= barArea.bottom()
                && area.right() < barArea.left())
                row.key = label->text();
        }
        placed.append({barArea.top(), row});
    }
    // The comparison uses the top alone, since ReportRow has no ordering of its own.
    std::sort(placed.begin(), placed.end(),
              [](const QPair<int, ReportRow>& a, const QPair<int, ReportRow>& b) { return a.first < b.first; });
    QVector<ReportRow> rows;
    for (const auto& entry : placed)
        rows << entry.second;
    return rows;
}

// Opens the statistic's report and returns what it showed.
QVector<ReportRow> shownReport(QWidget* trainer, QStringList* texts = nullptr)
{
    QVector<ReportRow> rows;
    // The answerer has to exist before the click below: the dialog is read and dismissed while
    // click() is still running.
    TestSupport::ModalAnswerer answer(TestSupport::ModalAnswerer::inspectThen(
        [&rows, texts](QWidget* dialog) {
            // Everything is copied out as plain values while the dialog is open, so no widget
            // pointer is kept past its closing.
            rows = reportRows(dialog);
            if (texts)
                *texts = labelTexts(dialog);
        },
        TestSupport::ModalAnswerer::clickButton(QStringLiteral("Ok"))));
    auto* statistic = trainer->findChild<QMMusic::NotesLernStatistic*>();
    statistic->findChild<QPushButton*>(QStringLiteral("PushButton"))->click();
    // Without a dialog the result is an empty list, just like an empty report; the warning tells
    // the two apart in the log.
    if (!answer.answered())
        qWarning("the report did not open");
    return rows;
}

enum class Part { None, Green, Red, Other };

// A channel must lead both others by more than 40, so shades of green or red still count. (60,
// 200, 60) is Green because 200 exceeds 100, while yellow (200, 200, 60), white and grey are
// Other.
Part partAt(const QImage& image, int x, int y)
{
    const QColor colour = image.pixelColor(x, y);
    if (colour.green() > colour.red() + 40 && colour.green() > colour.blue() + 40)
        return Part::Green;
    if (colour.red() > colour.green() + 40 && colour.red() > colour.blue() + 40)
        return Part::Red;
    return Part::Other;
}

}  // namespace

// Nothing here replies to needNextNote; the tests supply the questions themselves. The note last
// given to setNote stays the question over several presses until it is replaced.
class TestNotesTrainer : public QObject
{
    Q_OBJECT

private slots:
    // A key answers right when the question is spelled with one of its letters and that
    // letter's accidental; the octave plays no part.
    void keyJudgesTheQuestion_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("accidental");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("right");
        // B is 11 semitones above C, and one more wraps round to 0, the C key, although the note
        // is written in octave 3.
        QTest::newRow("B sharp on C") << "B3" << 1 << "C" << true;
        QTest::newRow("B sharp on C#") << "B3" << 1 << "C#" << false;
        QTest::newRow("D flat on C#") << "D4" << -1 << "C#" << true;
        QTest::newRow("D flat on D") << "D4" << -1 << "D" << false;
        QTest::newRow("E sharp on F") << "E4" << 1 << "F" << true;
        // The wrap in the other direction: one below C is B.
        QTest::newRow("C flat on B") << "C5" << -1 << "B" << true;
        QTest::newRow("F flat on E") << "F4" << -1 << "E" << true;
        QTest::newRow("G on G") << "G4" << 0 << "G" << true;
        QTest::newRow("G on G#") << "G4" << 0 << "G#" << false;
        QTest::newRow("A flat on G#") << "A2" << -1 << "G#" << true;
        // The letter matches but the accidental does not, so the letter alone must not be enough.
        QTest::newRow("F sharp on F") << "F6" << 1 << "F" << false;
        QTest::newRow("A on A#") << "A4" << 0 << "A#" << false;
    }

    void keyJudgesTheQuestion()
    {
        QFETCH(QString, note);
        QFETCH(int, accidental);
        QFETCH(QString, key);
        QFETCH(bool, right);
        const auto trainer = startedTrainer();
        QSignalSpy asked(trainer.get(), &QMMusic::NotesTrainerWidget::needNextNote);
        trainer->setNote(note, accidental);
        // Held down and let go: one answer.
        QPushButton* pressed = keyNamed(trainer.get(), key);
        QVERIFY(pressed);
        QTest::mousePress(pressed, Qt::LeftButton);
        QTest::mouseRelease(pressed, Qt::LeftButton);
        // Had both the press and the release been taken as answers, two questions would have been
        // asked.
        QCOMPARE(asked.count(), 1);
        QStringList texts;
        const QVector<ReportRow> rows = shownReport(trainer.get(), &texts);
        // Only a key that was answered gets a row. This check also guards the first() calls below,
        // which need a non-empty list.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().key, key);
        QCOMPARE(rows.first().right, right ? 1 : 0);
        QCOMPARE(rows.first().wrong, right ? 0 : 1);
        const QStringList score = labelTexts(trainer->findChild<QMMusic::NotesLernStatistic*>());
        // contains() on a string list compares whole entries, so the count must match exactly and
        // not merely begin with the right digit.
        QVERIFY2(score.contains(QStringLiteral("<FONT COLOR='green'>Right:%1</FONT>").arg(right ? 1 : 0)),
                 qPrintable(score.join(QLatin1Char('|'))));
        QVERIFY2(score.contains(QStringLiteral("<FONT COLOR='red'>Wrong:%1</FONT>").arg(right ? 0 : 1)),
                 qPrintable(score.join(QLatin1Char('|'))));
    }

    // Every key against every question spelled with a letter and a flat, natural or sharp:
    // right exactly when the question sounds the key's pitch.
    void everyKeyAnswersItsPitch_data()
    {
        QTest::addColumn<int>("pitch");
        for (int pitch = 0; pitch < ChromaticKeys.size(); ++pitch)
            QTest::newRow(qPrintable(ChromaticKeys.at(pitch))) << pitch;
    }

    // Seven letters with three accidentals give 21 questions per key. C is right for C and B
    // sharp, D only for D natural.
    void everyKeyAnswersItsPitch()
    {
        QFETCH(int, pitch);
        const auto trainer = startedTrainer();
        QPushButton* key = keyNamed(trainer.get(), ChromaticKeys.at(pitch));
        QVERIFY(key);
        auto* statistic = trainer->findChild<QMMusic::NotesLernStatistic*>();
        QStringList misjudged;
        const QString letters = QStringLiteral("CDEFGAB");
        // Semitones above C, in the same order as the letters, since one index serves both.
        const int naturalPitches[] = {0, 2, 4, 5, 7, 9, 11};
        for (int letter = 0; letter < letters.size(); ++letter) {
            for (int accidental : {-1, 0, 1}) {
                const QString note = letters.at(letter) + QStringLiteral("4");
                // Adding 12 keeps the left side from going negative, as % keeps the sign in C++. C
                // flat gives (0 - 1 + 12) % 12 = 11, and B sharp gives (11 + 1 + 12) % 12 = 0.
                const bool sounds = (naturalPitches[letter] + accidental + 12) % 12 == pitch;
                // The score adds up over the whole loop, so a right answer shows as a rise and not
                // as a fixed value.
                const int rightBefore = statistic->right();
                trainer->setNote(note, accidental);
                QTest::mousePress(key, Qt::LeftButton);
                QTest::mouseRelease(key, Qt::LeftButton);
                if ((statistic->right() > rightBefore) != sounds)
                    misjudged << QStringLiteral("%1 %2").arg(note).arg(accidental);
            }
        }
        QVERIFY2(misjudged.isEmpty(), qPrintable(misjudged.join(QStringLiteral(", "))));
        // A press that counted as neither right nor wrong would look like a wrong one in the loop;
        // the total shows that each press was scored.
        QCOMPARE(statistic->right() + statistic->wrong(), 21);
    }

    // The keys answer only during a run; a new run asks its first question while the last
    // run's score still stands, then clears it.
    void startAndStop()
    {
        // Built by hand instead of with startedTrainer(), because the spies must be in place
        // before the first start.
        QMMusic::NotesTrainerWidget trainer(nullptr);
        trainer.show();
        QSignalSpy asked(&trainer, &QMMusic::NotesTrainerWidget::needNextNote);
        QSignalSpy started(&trainer, &QMMusic::NotesTrainerWidget::trainingStarted);
        auto* statistic = trainer.findChild<QMMusic::NotesLernStatistic*>();
        QVector<int> scoreWhenAsked;
        // The lambda runs during the signal itself, so it records the score at the moment of
        // asking. Reading it after the click would be too late, as the score may have been cleared
        // by then.
        connect(&trainer, &QMMusic::NotesTrainerWidget::needNextNote, statistic,
                [&] { scoreWhenAsked << statistic->right() + statistic->wrong(); });

        QVERIFY(!keyNamed(&trainer, QStringLiteral("C"))->isEnabled());
        // Calling the slot by name goes past the disabled button, so this tests the slot's own
        // refusal to score outside a run. invokeMethod returns false for an unknown slot, so a
        // renamed one fails here instead of passing unnoticed.
        QVERIFY(QMetaObject::invokeMethod(&trainer, "slotCClicked"));
        QCOMPARE(asked.count(), 0);
        QCOMPARE(statistic->right() + statistic->wrong(), 0);

        QTest::mouseClick(startButton(&trainer), Qt::LeftButton);
        QVERIFY(trainer.isTraining());
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.last().at(0).toBool(), true);
        QCOMPARE(startButton(&trainer)->text(), QStringLiteral("Stop"));
        QVERIFY(keyNamed(&trainer, QStringLiteral("C"))->isEnabled());
        trainer.setNote(QStringLiteral("C4"), 0);
        QTest::mousePress(keyNamed(&trainer, QStringLiteral("C")), Qt::LeftButton);
        QTest::mousePress(keyNamed(&trainer, QStringLiteral("D")), Qt::LeftButton);
        // One question at the start and one after each of the two answers; the wrong answer moves
        // on as well.
        QCOMPARE(asked.count(), 3);

        QTest::mouseClick(startButton(&trainer), Qt::LeftButton);
        QVERIFY(!trainer.isTraining());
        QCOMPARE(started.last().at(0).toBool(), false);
        QCOMPARE(startButton(&trainer)->text(), QStringLiteral("Start"));
        QVERIFY(!keyNamed(&trainer, QStringLiteral("D"))->isEnabled());
        // The stopped run's score is still there to see and to report.
        QCOMPARE(statistic->right(), 1);
        QCOMPARE(statistic->wrong(), 1);
        QCOMPARE(shownReport(&trainer).size(), 2);

        QTest::mouseClick(startButton(&trainer), Qt::LeftButton);
        // Up from 3 by one: stopping asked nothing, and the restart asked once.
        QCOMPARE(asked.count(), 4);
        // Zero at the first start, then 1 and 2 because an answer is scored before the next
        // question is asked, then 2 again because the restart asks before it clears.
        QCOMPARE(scoreWhenAsked, QVector<int>({0, 1, 2, 2}));
        QCOMPARE(statistic->right() + statistic->wrong(), 0);
        QVERIFY(shownReport(&trainer).isEmpty());
        QTest::mouseClick(startButton(&trainer), Qt::LeftButton);
    }

    void elapsedTime_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("text");
        QTest::newRow("at once") << QTime(10, 0) << QTime(10, 0) << "00:00:00";
        // The half second is dropped, not rounded up to 04.
        QTest::newRow("1 h 2 min 3.5 s") << QTime(10, 0) << QTime(11, 2, 3, 500) << "01:02:03";
        // A time earlier than the start is taken as the next day: 10 seconds before midnight plus
        // 10 after.
        QTest::newRow("across midnight") << QTime(23, 59, 50) << QTime(0, 0, 10) << "00:00:20";
        QTest::newRow("an hour past midnight") << QTime(23, 30) << QTime(0, 30, 1) << "01:00:01";
        // Near the upper limit: a QTime carries no date, so a run of 24 hours or more cannot be
        // told from a shorter one.
        QTest::newRow("almost a day") << QTime(0, 0) << QTime(23, 59, 59) << "23:59:59";
    }

    void elapsedTime()
    {
        QFETCH(QTime, start);
        QFETCH(QTime, now);
        QFETCH(QString, text);
        QCOMPARE(QMMusic::NotesTrainerWidget::elapsedText(start, now), text);
    }

    void timeLabelCountsDuringARun()
    {
        const auto trainer = startedTrainer();
        QLabel* time = nullptr;
        for (QLabel* label : trainer->findChildren<QLabel*>()) {
            // The time label is recognised by its heading markup, so changing that markup breaks
            // the lookup.
            if (label->text().contains(QStringLiteral("<H3>")))
                time = label;
        }
        QVERIFY(time);
        QVERIFY(time->text().contains(QStringLiteral("00:00:00")));
        // The wait keeps processing events, which lets the label update, and it ends as soon as
        // the text matches.
        QTRY_VERIFY_WITH_TIMEOUT(time->text().contains(QStringLiteral("00:00:01")), 5000);
    }

    // Green from the left for the right answers, red after it; the red part is cut, not
    // rounded, so it may stop a pixel short of the right edge.
    void barParts_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("greenEnd");  // first column that is not green
        QTest::addColumn<int>("redEnd");    // first column after the red part
        // 175 * 1 / 3 is cut to 58 and 175 * 2 / 3 to 116, so red ends at 58 + 116 = 174 and the
        // last column stays bare.
        QTest::newRow("1 of 3") << 1 << 2 << 58 << 174;
        QTest::newRow("2 of 3") << 2 << 1 << 116 << 174;
        QTest::newRow("all right") << 3 << 0 << 175 << 175;
        QTest::newRow("all wrong") << 0 << 4 << 0 << 175;
        // With a total of zero there is no share to compute, and neither colour is drawn.
        QTest::newRow("no answers") << 0 << 0 << 0 << 0;
    }

    void barParts()
    {
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(int, greenEnd);
        QFETCH(int, redEnd);
        QMMusic::NotesLernBar bar(nullptr);
        bar.setRight(right);
        bar.setWrong(wrong);
        bar.resize(175, 24);
        const QImage image = bar.grab().toImage();
        // The expected columns are counted in image pixels, so the picture must have one pixel per
        // unit of widget width.
        QCOMPARE(image.width(), 175);
        QVector<Part> expected(175, Part::Other);
        for (int x = 0; x < 175; ++x) {
            if (x < greenEnd)
                expected[x] = Part::Green;
            else if (x < redEnd)
                expected[x] = Part::Red;
        }
        // Row 2 lies above the percentage written across the middle.
        QVector<Part> drawn;
        for (int x = 0; x < 175; ++x)
            drawn << partAt(image, x, 2);
        // Comparing whole lists of columns makes a boundary that is off by a single pixel fail.
        QCOMPARE(drawn, expected);
    }

    void reportListsKeysInOrder()
    {
        QMMusic::KeyResults results;
        // The keys go in out of order on purpose, so the order checked below has to come from the
        // report. The first number counts right answers, the second wrong ones.
        results.insert(QStringLiteral("C#"), {0, 1});
        results.insert(QStringLiteral("C"), {1, 1});
        results.insert(QStringLiteral("A"), {5, 0});
        QMMusic::NotesLernReportDialog dialog(results, nullptr);
        // Showing the dialog lays it out; reportRows depends on the resulting positions.
        dialog.show();
        const QVector<ReportRow> rows = reportRows(&dialog);
        QCOMPARE(rows.size(), 3);
        QStringList keys;
        for (const ReportRow& row : rows)
            keys << row.key;
        // Alphabetical order, with A first, unlike the order by pitch from C used for the keys.
        QCOMPARE(keys, QStringList({"A", "C", "C#"}));
        QCOMPARE(rows.at(1).right, 1);
        QCOMPARE(rows.at(1).wrong, 1);
        const QStringList texts = labelTexts(&dialog);
        QVERIFY(texts.contains(QStringLiteral("<FONT COLOR='#00FF00'>5</FONT>")));
        QVERIFY(texts.contains(QStringLiteral("<FONT COLOR='#FF0000'>1</FONT>")));
        // The texts are joined first because the phrase would be only part of a label's text,
        // which a list lookup would miss.
        QVERIFY(!texts.join(QString()).contains(QStringLiteral("No report data")));
    }

    void emptyReportSaysSo()
    {
        QMMusic::NotesLernReportDialog dialog({}, nullptr);
        QVERIFY(dialog.findChildren<QMMusic::NotesLernBar*>().isEmpty());
        QCOMPARE(labelTexts(&dialog), QStringList(QStringLiteral("<CENTER><H2>No report data is available</H2></CENTER>")));
        const auto buttons = dialog.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        // The dialog was never shown, yet its only button still accepts it.
        buttons.first()->click();
        QCOMPARE(accepted.count(), 1);
    }

    // Answers collect per key over a run: the report's rows and bars follow them.
    void answersCollectPerKey()
    {
        // C is pressed for C4, B sharp, D4 and E4, giving two right and two wrong; C# is pressed
        // once for C4 and is wrong.
        const auto trainer = startedTrainer();
        trainer->setNote(QStringLiteral("C4"), 0);
        QTest::mousePress(keyNamed(trainer.get(), QStringLiteral("C")), Qt::LeftButton);
        QTest::mousePress(keyNamed(trainer.get(), QStringLiteral("C#")), Qt::LeftButton);
        trainer->setNote(QStringLiteral("B3"), 1);
        QTest::mousePress(keyNamed(trainer.get(), QStringLiteral("C")), Qt::LeftButton);
        trainer->setNote(QStringLiteral("D4"), 0);
        QTest::mousePress(keyNamed(trainer.get(), QStringLiteral("C")), Qt::LeftButton);
        trainer->setNote(QStringLiteral("E4"), 0);
        QTest::mousePress(keyNamed(trainer.get(), QStringLiteral("C")), Qt::LeftButton);
        const QVector<ReportRow> rows = shownReport(trainer.get());
        // Rows follow the keys pressed, not the notes asked, so D and E get none.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).key, QStringLiteral("C"));
        QCOMPARE(qMakePair(rows.at(0).right, rows.at(0).wrong), qMakePair(2, 2));
        QCOMPARE(rows.at(1).key, QStringLiteral("C#"));
        QCOMPARE(qMakePair(rows.at(1).right, rows.at(1).wrong), qMakePair(0, 1));
    }
};

STRUMBRELLA_TEST_MAIN(TestNotesTrainer)
#include "tst_NotesTrainer.moc"
