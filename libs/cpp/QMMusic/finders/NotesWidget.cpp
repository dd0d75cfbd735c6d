/*
 * Draws a section of the grand staff and turns a pointer height into a named note, and a named
 * note into a pointer height. The mouse handlers and slotShowNote leave a point in pointerPos and
 * ask for a paint; drawNote then finds the staff position, draws the head and, when the name has
 * changed, sets the label and emits noteChanged. Line spacing is the unit for lines, clefs and
 * note head, so they follow the widget height. Resizing fills staffTable, without which
 * slotShowNote cannot place a note.
 */
#include <QMMusic/finders/NotesWidget.h>

#include <QMMultiMedia/AudioPoolPlayer.h>
#include <QMMusic/finders/BoardNotes.h>
#include <QMMusic/finders/StaffLayout.h>
#include <QMMusic/finders/StaffTables.h>
#include <QMWidgets/application/App.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace QMMusic {

namespace {

constexpr int PoolVolume = 50;
constexpr int SignButtonSide = 37;
const char NoteLetters[] = "CDEFGAB";
// The staff tables hold heights for a staff of this height.
constexpr float TableHeight = 324.0f;
const QString FlatSign = QString(QChar(0x266D));

QPushButton* signButton(const char* objectName)
{
    auto* button = new QPushButton;
    button->setFlat(true);
    button->setFixedSize(SignButtonSide, SignButtonSide);
    button->setCheckable(true);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

QPixmap scaledPicture(const char* name, int width, int height)
{
    return QPixmap(QLatin1String(name)).scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// How far from its left edge a picture drawn into a square of the given side shows ink.
float inkRight(const QPixmap& picture, int side)
{
    // Looks from the right for the first column that is not fully transparent. With the last ink
    // in column 99 of a 128 pixel wide image drawn 64 wide, the result is 100 * 64 / 128 = 50. An
    // empty image gives 0.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return float(x + 1) * side / image.width();
        }
    }
    return 0;
}

}  // namespace

NotesWidget::NotesWidget(QWidget* parent)
    : QFrame(parent)
{
    QMMultiMedia::AudioPoolPlayer::instance()->setVolume(PoolVolume);

    flatButton = signButton("FlatSignButton");
    sharpButton = signButton("SharpSignButton");
    naturalButton = signButton("NaturalSignButton");
    naturalButton->setChecked(true);
    connect(flatButton, SIGNAL(clicked()), this, SLOT(slotSetFlat()));
    connect(sharpButton, SIGNAL(clicked()), this, SLOT(slotSetSharp()));
    connect(naturalButton, SIGNAL(clicked()), this, SLOT(slotSetNatural()));

    // Move events arrive without a pressed button, so hovering is enough to name notes.
    setAttribute(Qt::WA_MouseTracking);

    // In the order of NoteLetters, C first, since drawNote uses one index for both.
    solfegeNames = {tr("do"), tr("re"), tr("mi"), tr("fa"), tr("sol"), tr("la"), tr("si")};

    noteLabel = new QLabel;
    noteLabel->setObjectName(QStringLiteral("NoteLabel"));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(1, 1, 1, 1);
    buttonRow->setSpacing(2);
    buttonRow->addWidget(naturalButton);
    buttonRow->addWidget(sharpButton);
    buttonRow->addWidget(flatButton);

    auto* topRow = new QHBoxLayout;
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(0);
    topRow->addLayout(buttonRow);
    topRow->addStretch(1);
    topRow->addWidget(noteLabel);

    auto* mainLayout = new QVBoxLayout;
    mainLayout->setContentsMargins(5, 5, 5, 5);
    mainLayout->setSpacing(5);
    mainLayout->addLayout(topRow);
    mainLayout->addStretch(1);
    setLayout(mainLayout);
}

bool NotesWidget::isFlat() const
{
    return flatButton->isChecked();
}

bool NotesWidget::isSharp() const
{
    return sharpButton->isChecked();
}

bool NotesWidget::isNatural() const
{
    return naturalButton->isChecked();
}

// A height of 324 with scale 1 and 27 lines gives 12 pixels. The line count must not be zero.
float NotesWidget::lineSpacing() const
{
    return height() * scale / m_lineCount;
}

float NotesWidget::noteHeadHalfWidth() const
{
    return float(lineSpacing() / 1.2);
}

float NotesWidget::ledgerHalfLength() const
{
    return float(lineSpacing() * 1.2);
}

QPoint NotesWidget::notePosition(const QString& note) const
{
    return QPoint(10, staffTable.value(note));
}

StaffLayout NotesWidget::staffLayout() const
{
    return {scale, firstLine, m_lineCount, lineOffset, bassStaffHidden, trebleStaffHidden};
}

// With 12 pixel spacing and no offset h is 6, so heights 177 to 182 give position 30 (C4) and 183
// begins position 31.
int NotesWidget::positionAt(int y) const
{
    const float s = lineSpacing();
    const float h = s * 0.5f;
    if (!(h > 0))
        return -1;
    // A position's band is centred on its line or space, where its note head is drawn.
    const int centred = int(std::floor((y + lineOffset * s) / h + 0.5f));
    // The last band reaches down to the bottom edge: the line at the edge would show only the
    // upper half of its note head.
    return std::min(centred, lowestStaffPositionInView(staffLayout()));
}

int NotesWidget::currentAccidental() const
{
    if (isFlat())
        return -1;
    return isSharp() ? 1 : 0;
}

// ---- staff table ----

int NotesWidget::bandMiddle(int position) const
{
    const float s = lineSpacing();
    const float h = s * 0.5f;
    return int(std::lround(position * h - lineOffset * s));
}

int NotesWidget::heightInBand(int tableHeight, int position) const
{
    // At 12 pixel spacing without offset the piano's 184 for C4 lies in band 31 (183 to 188), so
    // it becomes 180, the middle of band 30.
    if (positionAt(tableHeight) == position)
        return tableHeight;
    // The scaled constant lies at the edge of the band, on the neighbour's side: take the
    // middle of the note's own band instead, so the staff names the note the board sent.
    const int middle = bandMiddle(position);
    // The middle fails the test when the position lies below the last band in view or the staff
    // has no height; the scaled height then stays.
    return positionAt(middle) == position ? middle : tableHeight;
}

// The placed note takes precedence, since namedNote catches up with it only at the next paint.
// With neither, the empty text gives position -1 and the pointer stays where it is.
void NotesWidget::keepNoteAcrossResize()
{
    if (pointerPos.isNull())
        return;
    // The pointer height is in pixels: left alone it would name another note at the new
    // height, and the board would follow it there.
    const QString note = m_placedNote.isEmpty() ? namedNote : m_placedNote;
    const int position = staffNotePosition(note);
    if (position < 0)
        return;
    const auto tableHeight = staffTable.constFind(note);
    pointerPos.setY(tableHeight != staffTable.constEnd() ? *tableHeight : bandMiddle(position));
}

// At a height of 648 the unit is 2, so a table height of 184 becomes 368 before heightInBand
// checks it. An instrument without a row leaves the table as it is.
void NotesWidget::buildStaffTable()
{
    const QString name = instrument.toLower();
    const float unit = height() / TableHeight;
    for (const StaffTableRow& row : staffTableRows()) {
        if (row.instrument != name)
            continue;
        const QStringList notes = staffTableNotes(row);
        for (int i = 0; i < notes.size(); ++i)
            staffTable[notes.at(i)] = heightInBand(int(unit * row.heights.at(i)), staffNotePosition(notes.at(i)));
        return;
    }
}

// ---- painting and naming ----

void NotesWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The table comes first, because keepNoteAcrossResize reads the new heights from it.
    buildStaffTable();
    keepNoteAcrossResize();
    clefsNeedScaling = true;
    noteNeedsScaling = true;
}

void NotesWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Must precede the drawing: noteColumn, which places ledger lines and note head, depends on
    // the m_clefInkRight measured here.
    if (clefsNeedScaling)
        scaleClefs();
    drawLines(painter);
    drawClefs(painter);
    drawNote(painter);
}

// With 12 pixel spacing the half-width is 10, so the sign needs the ink width plus 3 + 25. Ink 60
// pixels wide asks for column 88, which wins over the middle of a 160 pixel wide widget.
float NotesWidget::noteColumn() const
{
    // The sign starts one and a half head half-widths left of the head, which starts one
    // half-width left of the column.
    const float signClearOfClefs = m_clefInkRight + lineSpacing() * 0.25f + 2.5f * noteHeadHalfWidth();
    return std::max(float(width() / 2), signClearOfClefs);
}

void NotesWidget::drawLines(QPainter& painter) const
{
    const float s = lineSpacing();
    const float ledger = ledgerHalfLength();
    const float w = width();
    const float column = noteColumn();
    for (int i = firstLine; i < m_lineCount; ++i) {
        const float y = i * s - lineOffset * s;
        const bool trebleLine = i >= 10 && i <= 14 && !trebleStaffHidden;
        const bool bassLine = i >= 16 && i <= 20 && !bassStaffHidden;
        if (trebleLine || bassLine)
            painter.drawLine(QLineF(0, y, w, y));
        else
            painter.drawLine(QLineF(column + ledger, y, column - ledger, y));
    }
}

void NotesWidget::scaleClefs()
{
    const float s = lineSpacing();
    const int trebleSide = int(8 * s);
    const int bassSide = int(4 * s);
    const qreal dpr = QMWidgets::App::devicePixelRatio();
    m_clefInkRight = 0;
    if (!trebleStaffHidden) {
        trebleClefPicture = scaledPicture(":/violinkey.png", int(dpr * trebleSide), int(dpr * trebleSide));
        m_clefInkRight = std::max(m_clefInkRight, inkRight(trebleClefPicture, trebleSide));
    }
    if (!bassStaffHidden) {
        bassClefPicture = scaledPicture(":/basskey.png", int(dpr * bassSide), int(dpr * bassSide));
        m_clefInkRight = std::max(m_clefInkRight, inkRight(bassClefPicture, bassSide));
    }
    clefsNeedScaling = false;
}

void NotesWidget::drawClefs(QPainter& painter)
{
    const float s = lineSpacing();
    const int trebleSide = int(8 * s);
    const int trebleTop = int(8 * s - lineOffset * s);
    const int bassSide = int(4 * s);
    const int bassTop = int(16 * s - lineOffset * s);
    if (!trebleStaffHidden)
        painter.drawPixmap(QRect(0, trebleTop, trebleSide, trebleSide), trebleClefPicture);
    if (!bassStaffHidden)
        painter.drawPixmap(QRect(0, bassTop, bassSide, bassSide), bassClefPicture);
}

void NotesWidget::drawNote(QPainter& painter)
{
    if (pointerPos.isNull())
        return;
    painter.setRenderHint(QPainter::Antialiasing);

    const float s = lineSpacing();
    const float h = s * 0.5f;
    const int position = positionAt(pointerPos.y());
    // The head is one spacing high and centred on its position: without offset, position 30 at 12
    // pixel spacing starts at 174 and is centred on 180.
    const float top = position * h - lineOffset * s - h;
    const int noteHeight = int(s);
    if (top < firstLine * s - lineOffset * s - 1.2 * noteHeight)
        return;

    const float halfWidth = noteHeadHalfWidth();
    const float left = noteColumn() - halfWidth;
    const QRect box(int(left), int(top), int(halfWidth * 2.2), noteHeight);
    if (noteNeedsScaling) {
        const qreal dpr = QMWidgets::App::devicePixelRatio();
        notePicture = scaledPicture(":/note.png", int(dpr * box.width()), int(dpr * noteHeight));
        noteNeedsScaling = false;
    }
    painter.drawPixmap(box, notePicture);

    const QString sign = isFlat() ? FlatSign : isSharp() ? QStringLiteral("#") : QString();
    if (!sign.isEmpty()) {
        QFont font = this->font();
        font.setPixelSize(std::max(1, int(1.5 * s)));
        painter.setFont(font);
        painter.drawText(QPoint(int(left - 1.5 * halfWidth), int(top + s)), sign);
    }

    const QString name = staffPositionNote(position);
    // Paints that find the same note again stop here, so noteChanged is sent when the name changes
    // and not on every paint.
    if (name.isEmpty() || name == namedNote)
        return;
    // Set before announcing, so a paint caused by a receiver does not announce the same note
    // again.
    namedNote = name;
    const int letter = QByteArray(NoteLetters).indexOf(name.at(0).toLatin1());
    announceNote(name, solfegeNames.at(letter) + name.mid(1));
}

void NotesWidget::announceNote(const QString& note, const QString& syllableText)
{
    const int accidental = currentAccidental();
    setNoteText(note, syllableText, accidental);
    emit noteChanged(note, accidental);
}

void NotesWidget::setNoteText(const QString& note, const QString& syllableText, int accidental)
{
    QString sign;
    if (accidental == -1)
        sign = QStringLiteral("<b>") + FlatSign + QStringLiteral("</b>");
    else if (accidental == 1)
        sign = QStringLiteral("#");
    noteLabel->setText(QStringLiteral("<CENTER><FONT SIZE=\"10\">") + sign + note
                       + QStringLiteral("</FONT><br><FONT SIZE=\"5\">(") + sign + syllableText
                       + QStringLiteral(")</FONT></CENTER>"));
}

// ---- pointer ----

void NotesWidget::mouseMoveEvent(QMouseEvent* event)
{
    pointerPos = event->localPos().toPoint();
    m_placedNote.clear();
    QFrame::mouseMoveEvent(event);
    update();
}

void NotesWidget::mousePressEvent(QMouseEvent* event)
{
    namedNote.clear();
    m_placedNote.clear();
    pointerPos = event->localPos().toPoint();
    // The paint names the note at the press height, and announces it even when it was
    // named before, since the name was just forgotten.
    repaint();
    // Still empty when the paint found no note at this height or did not run, as for a hidden
    // widget; nothing is played then.
    if (namedNote.isEmpty())
        return;
    const QMWidgets::App* app = QMWidgets::App::instance();
    const QString resources = app ? app->resourcesPath() : QStringLiteral("Resources/");
    QMMultiMedia::AudioPoolPlayer::instance()->play(resources + instrument.toLower() + QStringLiteral("_440_")
                                                    + respelledSampleForm(namedNote, currentAccidental())
                                                    + QStringLiteral(".mp3"));
}

// ---- slots ----

void NotesWidget::slotShowNote(const QString& note, int accidental)
{
    static const char Letters[] = "CDEFGA";
    QString syllable = solfegeNames.at(6);
    for (int i = 0; i < 6; ++i) {
        if (note.startsWith(QLatin1Char(Letters[i]))) {
            syllable = solfegeNames.at(i);
            break;
        }
    }
    setNoteText(note, syllable, accidental);
    // The buttons must match before the paint, because announceNote reads the accidental from
    // them.
    if (accidental == 0)
        slotSetNatural();
    else if (accidental < 0)
        slotSetFlat();
    else
        slotSetSharp();
    const auto height = staffTable.constFind(note);
    if (height != staffTable.constEnd()) {
        // drawNote uses only the height; the 10 keeps the point from being null at height 0.
        pointerPos = QPoint(10, *height);
        m_placedNote = note;
        update();
    }
}

// A click has already toggled its button, so a click on the checked one would leave none checked;
// this checks it again. setChecked does not emit clicked, so the slots are not called back.
void NotesWidget::checkOnly(QPushButton* button)
{
    for (QPushButton* sign : {flatButton, sharpButton, naturalButton})
        sign->setChecked(sign == button);
}

// Like the other two slots, this changes only the buttons: label and noteChanged take up the new
// sign when a note is next named.
void NotesWidget::slotSetFlat()
{
    checkOnly(flatButton);
}

void NotesWidget::slotSetSharp()
{
    checkOnly(sharpButton);
}

void NotesWidget::slotSetNatural()
{
    checkOnly(naturalButton);
}

}  // namespace QMMusic
