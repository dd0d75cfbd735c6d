// The staff note picker: which note a height names at two widget heights and in a finder's
// layout, presses that name nothing, the sign buttons and the sample each press plays, notes
// shown from outside (every note of every instrument's table lands on that very note), and
// the label texts.
#include "StaffSetup.h"

#include <PoolPathRecorder.h>
#include <TestMain.h>

#include <QMMusic/finders/FinderInstrument.h>
#include <QMMusic/finders/NotesWidget.h>
#include <QMMusic/finders/StaffLayout.h>
#include <QMMusic/finders/StaffTables.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <cmath>
#include <memory>

namespace {

constexpr int StaffWidth = 320;

const QMMusic::FinderInstrument& finderOf(const QString& staffInstrument)
{
    for (const QMMusic::FinderInstrument& finder : QMMusic::finderInstruments()) {
        if (finder.staffInstrument.toLower() == staffInstrument.toLower())
            return finder;
    }
    qFatal("no finder shows the staff of %s", qPrintable(staffInstrument));
}

// A staff on screen, laid out as the named instrument's finder lays it out.
std::unique_ptr<QMMusic::NotesWidget> shownStaff(const QString& staffInstrument, int height, int width = StaffWidth)
{
    auto staff = std::make_unique<QMMusic::NotesWidget>(nullptr);
    const QMMusic::FinderInstrument& finder = finderOf(staffInstrument);
    StaffTests::layOutAs(staff.get(), finder);
    staff->resize(width, height);
    staff->show();
    if (!QTest::qWaitForWindowExposed(staff.get()))
        return nullptr;
    return staff;
}

void pressAt(QWidget* staff, int y)
{
    QTest::mousePress(staff, Qt::LeftButton, Qt::NoModifier, QPoint(StaffWidth / 2, y));
    QTest::mouseRelease(staff, Qt::LeftButton, Qt::NoModifier, QPoint(StaffWidth / 2, y));
}

void moveTo(QWidget* staff, int y)
{
    const QPoint at(StaffWidth / 2, y);
    QMouseEvent move(QEvent::MouseMove, at, staff->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(staff, &move);
}

// A height inside the band of a natural note on the default staff 324 pixels high, just
// below its line or space (a half spacing is 6 pixels there).
int defaultHeightOf(const QString& note)
{
    return QMMusic::staffNotePosition(note) * 6 + 2;
}

QString labelText(const QMMusic::NotesWidget& staff)
{
    return staff.findChild<QLabel*>(QStringLiteral("NoteLabel"))->text();
}

QPushButton* signButton(const QMMusic::NotesWidget& staff, const QString& name)
{
    return staff.findChild<QPushButton*>(name);
}

// The middle of the note head, found as the longest dark run down the staff's middle column
// (lines and ledger lines are a pixel or two thick), or -1 when no run is longer than that.
double headMiddle(QWidget& staff)
{
    const QImage picture = staff.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = picture.devicePixelRatio();
    const int x = int(picture.width() / 2 + ratio);
    int bestStart = -1;
    int bestLength = 0;
    int runStart = 0;
    for (int y = 0; y <= picture.height(); ++y) {
        const bool dark = y < picture.height() && qGray(picture.pixel(x, y)) < 100;
        if (dark && (y == 0 || qGray(picture.pixel(x, y - 1)) >= 100))
            runStart = y;
        if (!dark && y > 0 && qGray(picture.pixel(x, y - 1)) < 100 && y - runStart > bestLength) {
            bestLength = y - runStart;
            bestStart = runStart;
        }
    }
    if (bestLength <= 3 * ratio)
        return -1;
    return (bestStart + bestLength / 2.0) / ratio;
}

QString lastNote(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QString() : spy.last().at(0).toString();
}

}  // namespace

class TestNotesWidget : public QObject
{
    Q_OBJECT

private slots:
    void pressNamesTheNoteAtItsHeight_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("note");
        // The default staff: a spacing of 12 pixels at 324, line 15 (C4) at y 180. Each note's
        // band reaches half a half spacing above and below its line or space.
        QTest::newRow("324, C4 on its line") << "piano" << 324 << 180 << "C4";
        QTest::newRow("324, top of C4") << "piano" << 324 << 177 << "C4";
        QTest::newRow("324, bottom of C4") << "piano" << 324 << 182 << "C4";
        QTest::newRow("324, B3 under it") << "piano" << 324 << 183 << "B3";
        QTest::newRow("324, D4 above it") << "piano" << 324 << 176 << "D4";
        QTest::newRow("324, top of D4") << "piano" << 324 << 171 << "D4";
        QTest::newRow("324, F5 on the top line") << "piano" << 324 << 120 << "F5";
        QTest::newRow("324, just above the top line") << "piano" << 324 << 118 << "F5";
        QTest::newRow("324, A0 in the lowest space") << "piano" << 324 << 318 << "A0";
        // The line under A0 lies on the bottom edge: the last pixels name A0, whose head is
        // drawn there whole.
        QTest::newRow("324, A0 at the bottom edge") << "piano" << 324 << 323 << "A0";
        // Twice as high: every band doubles.
        QTest::newRow("648, top of C4") << "piano" << 648 << 354 << "C4";
        QTest::newRow("648, bottom of C4") << "piano" << 648 << 365 << "C4";
        QTest::newRow("648, B3 under it") << "piano" << 648 << 366 << "B3";
        QTest::newRow("648, D4 above it") << "piano" << 648 << 353 << "D4";
        // The guitar's staff, shifted up five spacings of 23.6 pixels at 400: its E4 line lies
        // at 212.7, its G4 line at 189.1.
        QTest::newRow("guitar 400, on the E4 line") << "guitar" << 400 << 213 << "E4";
        QTest::newRow("guitar 400, just above the E4 line") << "guitar" << 400 << 209 << "E4";
        QTest::newRow("guitar 400, on the G4 line") << "guitar" << 400 << 189 << "G4";
        QTest::newRow("guitar 400, C3") << "guitar" << 400 << 319 << "C3";
        QTest::newRow("guitar 400, D3") << "guitar" << 400 << 313 << "D3";
    }

    void pressNamesTheNoteAtItsHeight()
    {
        QFETCH(QString, instrument);
        QFETCH(int, height);
        QFETCH(int, y);
        QFETCH(QString, note);
        const auto staff = shownStaff(instrument, height);
        QVERIFY(staff);
        QCOMPARE(staff->height(), height);
        QSignalSpy named(staff.get(), &QMMusic::NotesWidget::noteChanged);
        pressAt(staff.get(), y);
        QCOMPARE(named.count(), 1);
        QCOMPARE(lastNote(named), note);
        QVERIFY2(labelText(*staff).contains(QStringLiteral(">") + note + QStringLiteral("<")), qPrintable(labelText(*staff)));
    }

    // Pressed anywhere on the staff, the note named is the one whose head is drawn where the
    // press was: the head's middle lies within half a half spacing of the press.
    void pressNamesTheNoteDrawnThere_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("piano 324, around middle C") << "piano" << 324 << "G4" << "F3";
        QTest::newRow("guitar 400, the treble staff") << "guitar" << 400 << "G5" << "D4";
        QTest::newRow("violin 515, the treble staff") << "Violin" << 515 << "F5" << "E4";
        QTest::newRow("bass 400, the bass staff") << "Bass" << 400 << "A3" << "G2";
    }

    void pressNamesTheNoteDrawnThere()
    {
        QFETCH(QString, instrument);
        QFETCH(int, height);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // Wide enough for the note to stand in the middle, clear of the clef.
        const auto staff = shownStaff(instrument, height, 640);
        QVERIFY(staff);
        const QMMusic::FinderInstrument& finder = finderOf(instrument);
        const double spacing = height * double(finder.staff.scale) / finder.staff.lineCount;
        const auto lineOf = [&](const QString& note) {
            return (QMMusic::staffNotePosition(note) / 2.0 - finder.staff.lineOffset) * spacing;
        };
        QSignalSpy named(staff.get(), &QMMusic::NotesWidget::noteChanged);
        QStringList wrong;
        for (int y = int(lineOf(from)); y <= int(lineOf(to)); ++y) {
            pressAt(staff.get(), y);
            const QString note = lastNote(named);
            const double head = headMiddle(*staff);
            if (std::abs(head - y) > spacing / 4 + 2 || std::abs(lineOf(note) - head) > 2)
                wrong << QStringLiteral("%1 names %2, head at %3").arg(y).arg(note).arg(head);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    // Before any move, press or shown note the staff shows its lines and clefs only.
    void emptyStaffShowsNoNote_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::newRow("piano") << "piano";
        QTest::newRow("ukulele") << "Ukulele";
    }

    void emptyStaffShowsNoNote()
    {
        QFETCH(QString, instrument);
        auto staff = std::make_unique<QMMusic::NotesWidget>(nullptr);
        StaffTests::layOutAs(staff.get(), finderOf(instrument));
        staff->resize(StaffWidth, 324);
        QSignalSpy named(staff.get(), &QMMusic::NotesWidget::noteChanged);
        staff->show();
        QVERIFY(QTest::qWaitForWindowExposed(staff.get()));
        staff->repaint();
        QCOMPARE(named.count(), 0);
        QCOMPARE(labelText(*staff), QString());
        QCOMPARE(headMiddle(*staff), -1.0);
    }

    // Above the drawable range and below C0 a press names nothing and plays nothing, and the
    // label keeps the note named before.
    void pressOutsideTheNotesIsIgnored_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("y");
        QTest::newRow("above the guitar's first line") << "guitar" << 22 << 5;
        QTest::newRow("below C0 on a staff of 60 lines") << "piano" << 60 << 170;
    }

    void pressOutsideTheNotesIsIgnored()
    {
        QFETCH(QString, instrument);
        QFETCH(int, lineCount);
        QFETCH(int, y);
        const auto staff = shownStaff(instrument, 324);
        QVERIFY(staff);
        staff->setLineCount(lineCount);
        pressAt(staff.get(), 150);
        const QString before = labelText(*staff);
        QVERIFY(!before.isEmpty());

        TestSupport::PoolPathRecorder pool;
        QSignalSpy named(staff.get(), &QMMusic::NotesWidget::noteChanged);
        pressAt(staff.get(), y);
        QCOMPARE(named.count(), 0);
        QCOMPARE(pool.count(), 0);
        QCOMPARE(labelText(*staff), before);
    }

    void pressesAnnounceEachTimeMovesOnce()
    {
        const auto staff = shownStaff(QStringLiteral("piano"), 324);
        QVERIFY(staff);
        QSignalSpy named(staff.get(), &QMMusic::NotesWidget::noteChanged);
        TestSupport::PoolPathRecorder pool;
        // Two presses at one height: announced and played twice.
        pressAt(staff.get(), 181);
        pressAt(staff.get(), 184);
        QCOMPARE(named.count(), 2);
        QCOMPARE(pool.count(), 2);
        // Two moves within another band: announced once, never played.
        moveTo(staff.get(), 172);
        QVERIFY(QTest::qWaitForWindowExposed(staff.get()));
        staff->repaint();
        moveTo(staff.get(), 176);
        staff->repaint();
        QCOMPARE(named.count(), 3);
        QCOMPARE(lastNote(named), QStringLiteral("D4"));
        QCOMPARE(pool.count(), 2);
    }

    // The sign chosen last decides the sample; the file is the instrument's, in lower case.
    void signButtonChoosesTheSample_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("accidental");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("sign");
        const QString flat = QStringLiteral("<b>") + QChar(0x266D) + QStringLiteral("</b>");
        QTest::newRow("flat C4") << "FlatSignButton" << "C4" << -1 << "ukulele_440_B3.mp3" << flat;
        QTest::newRow("sharp B3") << "SharpSignButton" << "B3" << 1 << "ukulele_440_C4.mp3" << "#";
        QTest::newRow("sharp E4") << "SharpSignButton" << "E4" << 1 << "ukulele_440_F4.mp3" << "#";
        QTest::newRow("flat F4") << "FlatSignButton" << "F4" << -1 << "ukulele_440_E4.mp3" << flat;
        QTest::newRow("flat D4") << "FlatSignButton" << "D4" << -1 << "ukulele_440_Cd4.mp3" << flat;
        QTest::newRow("sharp C4") << "SharpSignButton" << "C4" << 1 << "ukulele_440_Cd4.mp3" << "#";
        QTest::newRow("sharp G4") << "SharpSignButton" << "G4" << 1 << "ukulele_440_Gd4.mp3" << "#";
        QTest::newRow("natural A4") << "NaturalSignButton" << "A4" << 0 << "ukulele_440_A4.mp3" << "";
    }

    void signButtonChoosesTheSample()
    {
        QFETCH(QString, button);
        QFETCH(QString, note);
        QFETCH(int, accidental);
        QFETCH(QString, sample);
        QFETCH(QString, sign);
        const auto staff = shownStaff(QStringLiteral("piano"), 324);
        QVERIFY(staff);
        staff->setInstrument(QStringLiteral("Ukulele"));
        // Leave the natural button first, so the natural row clicks its button back on.
        QTest::mouseClick(signButton(*staff, QStringLiteral("SharpSignButton")), Qt::LeftButton);
        QTest::mouseClick(signButton(*staff, button), Qt::LeftButton);
        QCOMPARE(staff->isFlat(), accidental < 0);
        QCOMPARE(staff->isSharp(), accidental > 0);
        QCOMPARE(staff->isNatural(), accidental == 0);

        TestSupport::PoolPathRecorder pool;
        QSignalSpy named(staff.get(), &QMMusic::NotesWidget::noteChanged);
        pressAt(staff.get(), defaultHeightOf(note));
        QCOMPARE(named.count(), 1);
        QCOMPARE(named.first().at(0).toString(), note);
        QCOMPARE(named.first().at(1).toInt(), accidental);
        QCOMPARE(pool.fileNames(), QStringList(sample));
        QVERIFY2(pool.last().endsWith(QStringLiteral("/Resources/") + sample), qPrintable(pool.last()));
        QVERIFY2(labelText(*staff).contains(QStringLiteral("(") + sign), qPrintable(labelText(*staff)));
    }

    // A click on the checked sign button keeps it checked: exactly one sign is always chosen.
    void clickingTheCheckedSignKeepsIt_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("natural") << "NaturalSignButton";
        QTest::newRow("sharp") << "SharpSignButton";
        QTest::newRow("flat") << "FlatSignButton";
    }

    void clickingTheCheckedSignKeepsIt()
    {
        QFETCH(QString, button);
        QMMusic::NotesWidget staff(nullptr);
        QTest::mouseClick(signButton(staff, button), Qt::LeftButton);
        QTest::mouseClick(signButton(staff, button), Qt::LeftButton);
        int checked = 0;
        for (const char* name : {"FlatSignButton", "SharpSignButton", "NaturalSignButton"})
            checked += signButton(staff, QLatin1String(name))->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
        QVERIFY(signButton(staff, button)->isChecked());
    }

    // Every note a board can send is drawn and named as itself, at several staff heights:
    // never the neighbouring note, even where the scaled table height falls just outside the
    // note's band (the guitar's C3 on a staff 400 pixels high).
    void shownNoteLandsOnItsOwnNote_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < QMMusic::staffTableRows().size(); ++row)
            QTest::newRow(qPrintable(QMMusic::staffTableRows().at(row).instrument)) << row;
    }

    void shownNoteLandsOnItsOwnNote()
    {
        QFETCH(int, row);
        const QMMusic::StaffTableRow& table = QMMusic::staffTableRows().at(row);
        const auto staff = shownStaff(table.instrument, 250);
        QVERIFY(staff);
        QSignalSpy named(staff.get(), &QMMusic::NotesWidget::noteChanged);
        QStringList wrong;
        for (int height : {250, 324, 400, 515, 700}) {
            // A resize on screen rebuilds the table at once.
            staff->resize(StaffWidth, height);
            QCOMPARE(staff->height(), height);
            for (const QString& note : QMMusic::staffTableNotes(table)) {
                staff->slotShowNote(note, 0);
                staff->repaint();
                if (lastNote(named) != note)
                    wrong << QStringLiteral("%1 at %2 -> %3").arg(note).arg(height).arg(lastNote(named));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    // Where the scaled table height lies in the note's band it is kept as it is; where it lies
    // in a neighbour's, the note goes on its own line or space.
    void shownNoteHeights_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("y");
        QTest::newRow("piano C4, 184 is B3's") << "piano" << 324 << "C4" << 180;
        QTest::newRow("piano C8, 15 is B7's") << "piano" << 324 << "C8" << 12;
        QTest::newRow("piano A0, 322 by the bottom edge") << "piano" << 324 << "A0" << 322;
        QTest::newRow("piano C4 at 648") << "piano" << 648 << "C4" << 360;
        QTest::newRow("guitar E2") << "guitar" << 324 << "E2" << 310;
        QTest::newRow("bass D4") << "Bass" << 324 << "D4" << 67;
        QTest::newRow("no such note") << "piano" << 324 << "C9" << 0;
        QTest::newRow("not a natural note") << "piano" << 324 << "F4#" << 0;
    }

    void shownNoteHeights()
    {
        QFETCH(QString, instrument);
        QFETCH(int, height);
        QFETCH(QString, note);
        QFETCH(int, y);
        const auto staff = shownStaff(instrument, height);
        QVERIFY(staff);
        QCOMPARE(staff->notePosition(note), QPoint(10, y));
    }

    // The label and the sign buttons follow the shown note at once; the paint that follows
    // names it with the octave and announces it with the accidental the buttons now carry.
    void shownNoteLabelAndSign_data()
    {
        QTest::addColumn<int>("accidental");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("shownSyllable");
        QTest::addColumn<QString>("paintedSyllable");
        QTest::addColumn<int>("announced");
        const QString flat = QStringLiteral("<b>") + QChar(0x266D) + QStringLiteral("</b>");
        QTest::newRow("sharp") << 1 << "SharpSignButton" << "(#do)" << "(#do4)" << 1;
        QTest::newRow("flat") << -1 << "FlatSignButton" << "(" + flat + "do)" << "(" + flat + "do4)" << -1;
        QTest::newRow("natural") << 0 << "NaturalSignButton" << "(do)" << "(do4)" << 0;
        // Only 1 and -1 write a sign; the buttons take any sharp or flat value.
        QTest::newRow("double sharp") << 2 << "SharpSignButton" << "(do)" << "(#do4)" << 1;
        QTest::newRow("double flat") << -2 << "FlatSignButton" << "(do)" << "(" + flat + "do4)" << -1;
    }

    void shownNoteLabelAndSign()
    {
        QFETCH(int, accidental);
        QFETCH(QString, checked);
        QFETCH(QString, shownSyllable);
        QFETCH(QString, paintedSyllable);
        QFETCH(int, announced);
        const auto staff = shownStaff(QStringLiteral("piano"), 324);
        QVERIFY(staff);
        pressAt(staff.get(), defaultHeightOf(QStringLiteral("G4")));
        QSignalSpy named(staff.get(), &QMMusic::NotesWidget::noteChanged);

        staff->slotShowNote(QStringLiteral("C4"), accidental);
        QVERIFY(signButton(*staff, checked)->isChecked());
        QVERIFY2(labelText(*staff).contains(shownSyllable), qPrintable(labelText(*staff)));
        QCOMPARE(named.count(), 0);

        staff->repaint();
        QCOMPARE(named.count(), 1);
        QCOMPARE(named.first().at(0).toString(), QStringLiteral("C4"));
        QCOMPARE(named.first().at(1).toInt(), announced);
        QVERIFY2(labelText(*staff).contains(paintedSyllable), qPrintable(labelText(*staff)));
    }

    // A new staff height keeps the note on the staff, whether it was sent from outside (and
    // not yet painted) or picked with the pointer: nothing new is named or announced.
    void resizeKeepsTheNote_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<int>("newHeight");
        QTest::newRow("shown, taller") << false << 637;
        QTest::newRow("shown, shorter") << false << 250;
        QTest::newRow("picked, taller") << true << 637;
        QTest::newRow("picked, shorter") << true << 250;
    }

    void resizeKeepsTheNote()
    {
        QFETCH(bool, picked);
        QFETCH(int, newHeight);
        const auto staff = shownStaff(QStringLiteral("piano"), 324);
        QVERIFY(staff);
        QSignalSpy named(staff.get(), &QMMusic::NotesWidget::noteChanged);
        if (picked) {
            pressAt(staff.get(), defaultHeightOf(QStringLiteral("F4")));
        } else {
            staff->slotShowNote(QStringLiteral("F4"), 0);
        }
        staff->resize(StaffWidth, newHeight);
        QCOMPARE(staff->height(), newHeight);
        staff->repaint();
        QCOMPARE(named.count(), 1);
        QCOMPARE(lastNote(named), QStringLiteral("F4"));
    }

    // A note the table does not hold changes label and buttons but leaves the note where it is.
    void unknownShownNoteStaysPut_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("syllable");
        QTest::newRow("beyond the keyboard") << "C9" << "(#do)";
        QTest::newRow("malformed") << "F4#" << "(#fa)";
        QTest::newRow("empty") << "" << "(#si)";
    }

    void unknownShownNoteStaysPut()
    {
        QFETCH(QString, note);
        QFETCH(QString, syllable);
        const auto staff = shownStaff(QStringLiteral("piano"), 324);
        QVERIFY(staff);
        pressAt(staff.get(), defaultHeightOf(QStringLiteral("G4")));
        QSignalSpy named(staff.get(), &QMMusic::NotesWidget::noteChanged);
        staff->slotShowNote(note, 1);
        staff->repaint();
        QCOMPARE(named.count(), 0);
        QVERIFY(staff->isSharp());
        QVERIFY2(labelText(*staff).contains(syllable), qPrintable(labelText(*staff)));
        // The next press still names by height.
        pressAt(staff.get(), defaultHeightOf(QStringLiteral("G4")));
        QCOMPARE(lastNote(named), QStringLiteral("G4"));
    }
};

STRUMBRELLA_TEST_MAIN(TestNotesWidget)
#include "tst_NotesWidget.moc"
