#include <QMMusic/chords/ChordTabView.h>

#include <QMMusic/chords/ChordSpelling.h>
#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/PianoKeyboardLayout.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace QMMusic {

namespace {

// The room a key name keeps from the view's sides.
constexpr double NameMargin = 2;

// Where a fret number stands on a line: its digits from the baseline point (x, y + c / 2 - 1),
// on a white patch a little larger than they are, which breaks the line as in printed
// tablature.
QRect numberPatch(const QFontMetrics& metrics, const QString& digits, int x, int lineY, int c)
{
    const int margin = qMax(2, c / 8);
    return metrics.tightBoundingRect(digits)
        .translated(x, lineY + c / 2 - 1)
        .adjusted(-margin, -margin, margin, margin);
}

// A key name on the white keys' lower ends, in the painter's font and pen, the middle of its
// letters at the given height; a white halo round them breaks the joints between the keys behind.
void drawNameOnKeys(QPainter* painter, const QString& text, const QPointF& leftMiddle)
{
    const QFont font = painter->font();
    const QPointF origin(leftMiddle.x(), leftMiddle.y() - QFontMetricsF(font).tightBoundingRect(text).center().y());
    QPainterPath outline;
    outline.addText(origin, font, text);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->strokePath(outline, QPen(Qt::white, font.pixelSize() * 0.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->restore();
    painter->drawText(origin, text);
}

}  // namespace

ChordTabView::ChordTabView(QWidget* parent)
    : ChordBaseView(parent)
{
}

QString ChordTabView::picturePath() const
{
    return chordPicturePath(pianoTabPictureFileName(m_vecValues));
}

void ChordTabView::paintEvent(QPaintEvent* event)
{
    ChordBaseView::paintEvent(event);
    QPainter painter(this);
    if (m_strInstrument == QLatin1String("piano"))
        drawPianoChord(&painter);
    else
        drawStringChord(&painter);
}

void ChordTabView::drawStringChord(QPainter* painter)
{
    const int w = width();
    const int h = height();
    const int n = m_vecValues.size();
    const int c = h / 7;
    const int s = (h - 10) / (n + 1);

    QFont font = this->font();
    font.setPixelSize(qMax(1, c));
    const QFontMetrics metrics(font);

    // The name stands above the top line and above any number on it, in a smaller font where
    // its own size would reach down to them.
    const int topLine = s + 15;
    const int numbersTop = numberPatch(metrics, QStringLiteral("0123456789"), w / 2, topLine, c).top();
    drawChordName(painter, n == 0 ? h : qMin(topLine - qMax(1, h / 50) / 2, numbersTop) - 1);
    if (n == 0)
        return;

    font.setPixelSize(qMax(1, c + n / 4));
    painter->setFont(font);
    painter->drawText(QRect(40, s + 15, w - 80, (n - 1) * s), Qt::AlignRight | Qt::AlignVCenter,
                      QStringLiteral("T\nA\nB"));
    font.setPixelSize(qMax(1, c));
    painter->setFont(font);

    // The top line carries the last value, the bottom line the first.
    for (int i = 1; i <= n; ++i) {
        const int y = i * s + 15;
        painter->drawLine(40, y, w - 40, y);
        const int value = m_vecValues.at(n - i);
        if (value < 0)
            continue;
        const QString digits = QString::number(value);
        painter->fillRect(numberPatch(metrics, digits, w / 2, y, c), Qt::white);
        painter->drawText(QPoint(w / 2, y + c / 2 - 1), digits);
    }

    painter->drawLine(40, s + 15, 40, n * s + 15);
    painter->drawLine(44, s + 15, 44, n * s + 15);
}

void ChordTabView::drawPianoChord(QPainter* painter)
{
    const QRect picture = drawPianoPicture(painter, picturePath(), keyboardArea());
    if (!picture.isEmpty())
        drawKeyNames(painter, picture);
}

QRect ChordTabView::keyboardPictureRect() const
{
    return fittedPictureRect(QSize(PianoKeyboardLayout::Width, PianoKeyboardLayout::Height), keyboardArea());
}

QRect ChordTabView::keyboardArea() const
{
    // Where the picture fills the view's width, a wide name on a key at either end would have to
    // stand over the next key; the picture then leaves room beside it, a pixel a side at a time.
    const QSize picture(PianoKeyboardLayout::Width, PianoKeyboardLayout::Height);
    QVector<PianoKeyboardLayout::KeyName> names;
    QFont font;
    for (int side = 0; side <= width() / 10; ++side) {
        const QRect area = rect().adjusted(side, 0, -side, 0);
        if (placeKeyNames(fittedPictureRect(picture, area), names, font))
            return area;
    }
    return rect();
}

bool ChordTabView::placeKeyNames(const QRect& picture, QVector<PianoKeyboardLayout::KeyName>& names, QFont& font) const
{
    namespace Layout = PianoKeyboardLayout;
    const double scale = picture.width() / double(Layout::Width);
    font = this->font();
    font.setBold(true);
    font.setPixelSize(qMax(1, qRound(Layout::KeyNamePixels * scale)));
    const QFontMetricsF metrics(font);

    const ChordSpelling spelling(m_strName);
    names.clear();
    for (const Layout::Key& key : Layout::keys(Layout::keysArea(true), m_vecValues)) {
        if (!key.pressed)
            continue;
        Layout::KeyName name;
        name.text = spelling.keyName(key.pitchClass);
        name.width = metrics.horizontalAdvance(name.text);
        name.keyLeft = picture.left() + key.rect.left() * scale;
        name.keyRight = picture.left() + key.rect.right() * scale;
        names.append(name);
    }
    // Neighbouring names keep a clear word space between them, so "Db" and "Eb" under two black
    // keys never read as one word. A wide name on a key at either end of the keyboard may reach
    // into the view's room beside the picture, so that it stands over its own key.
    return Layout::placeKeyNames(names, font.pixelSize() * 0.45, NameMargin, width() - NameMargin);
}

void ChordTabView::drawKeyNames(QPainter* painter, const QRect& picture)
{
    namespace Layout = PianoKeyboardLayout;
    // A rectangle in the picture's own pixels where the picture stands in the view.
    const auto inView = [&](const QRectF& rect) {
        const double scale = picture.width() / double(Layout::Width);
        const double yScale = picture.height() / double(Layout::Height);
        return QRectF(picture.left() + rect.left() * scale, picture.top() + rect.top() * yScale, rect.width() * scale,
                      rect.height() * yScale);
    };
    QVector<Layout::KeyName> names;
    QFont font;
    placeKeyNames(picture, names, font);

    const QRectF row = inView(Layout::keyNameRow());
    const QRectF keyEnds = inView(Layout::whiteKeyEnds());
    painter->setFont(font);
    painter->setPen(QColor(16, 40, 90));
    for (const Layout::KeyName& name : qAsConst(names)) {
        if (name.row == 0)
            painter->drawText(QRectF(name.centre - name.width / 2 - 2, row.top(), name.width + 4, row.height()),
                              Qt::AlignCenter, name.text);
        else
            drawNameOnKeys(painter, name.text, QPointF(name.centre - name.width / 2, keyEnds.center().y()));
    }
}

}  // namespace QMMusic
