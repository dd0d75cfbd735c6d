#include <QMMusic/chords/PianoKeyboardLayout.h>

#include <algorithm>

namespace QMMusic::PianoKeyboardLayout {

namespace {

constexpr int KeyCount = 24;
constexpr int WhiteKeyCount = 14;
constexpr double SideMargin = 4;
constexpr double SlipHeight = 30;
constexpr double NameRowHeight = 50;

bool isBlack(int pitchClass)
{
    return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
}

}  // namespace

QVector<Key> keys(const QRectF& area, const QVector<int>& flags, double blackLength)
{
    QVector<Key> keys(KeyCount);
    const double white = area.width() / WhiteKeyCount;
    int whiteIndex = 0;
    for (int k = 0; k < KeyCount; ++k) {
        Key& key = keys[k];
        key.pitchClass = k % 12;
        key.black = isBlack(key.pitchClass);
        key.pressed = k < flags.size() && flags.at(k) == 0;
        if (key.black) {
            const double joint = area.left() + whiteIndex * white;
            const double width = white * 0.58;
            key.rect = QRectF(joint - width / 2, area.top(), width, area.height() * blackLength);
        } else {
            key.rect = QRectF(area.left() + whiteIndex * white, area.top(), white, area.height());
            ++whiteIndex;
        }
    }
    return keys;
}

QRectF slipArea()
{
    return QRectF(SideMargin, NameBandHeight, Width - 2 * SideMargin, SlipHeight);
}

QRectF keysArea(bool withNameRow)
{
    const double top = NameBandHeight + SlipHeight;
    const double bottom = Height - (withNameRow ? NameRowHeight + 2 : 3);
    return QRectF(SideMargin, top, Width - 2 * SideMargin, bottom - top);
}

QRectF keyNameRow()
{
    return QRectF(SideMargin, Height - NameRowHeight, Width - 2 * SideMargin, NameRowHeight);
}

QRectF whiteKeyEnds()
{
    const QRectF keys = keysArea(true);
    return keys.adjusted(0, keys.height() * BlackKeyLength, 0, 0);
}

namespace {

double keyMiddle(const KeyName& name)
{
    return (name.keyLeft + name.keyRight) / 2;
}

// Where the middle of a name may stand.
struct Bounds
{
    double lowest = 0;
    double highest = 0;
};

// Within the span, and where the names must stand over their keys, over the middle half of its
// key: a name whose middle stands nearer the edge between two keys reads as the neighbour's.
Bounds middleBounds(const KeyName& name, double left, double right, bool overItsKey)
{
    const Bounds inSpan{left + name.width / 2, right - name.width / 2};
    if (!overItsKey)
        return inSpan;
    const double quarter = (name.keyRight - name.keyLeft) / 4;
    return {std::max(inSpan.lowest, name.keyLeft + quarter), std::min(inSpan.highest, name.keyRight - quarter)};
}

// Places the names of one row in a single pass from left to right, each as near its key's
// middle as its bounds allow, pushed right by the names before it and leaving room for those
// after it. Returns false, placing nothing, where the bounds leave no room for them all.
bool placeRow(const QVector<KeyName*>& row, double gap, double left, double right, bool overTheirKeys)
{
    // The least distance between the middles of a name and the next one.
    const auto spacing = [&](int i) { return (row.at(i)->width + row.at(i + 1)->width) / 2 + gap; };
    QVector<Bounds> bounds;
    for (const KeyName* name : row)
        bounds.append(middleBounds(*name, left, right, overTheirKeys));
    for (int i = 1; i < row.size(); ++i)
        bounds[i].lowest = std::max(bounds.at(i).lowest, bounds.at(i - 1).lowest + spacing(i - 1));
    for (int i = row.size() - 2; i >= 0; --i)
        bounds[i].highest = std::min(bounds.at(i).highest, bounds.at(i + 1).highest - spacing(i));
    if (std::any_of(bounds.cbegin(), bounds.cend(), [](const Bounds& b) { return b.lowest > b.highest; }))
        return false;
    // Each name's highest bound leaves room for the next one, so every name finds a place.
    for (int i = 0; i < row.size(); ++i) {
        const double pushed = i == 0 ? bounds.at(i).lowest : row.at(i - 1)->centre + spacing(i - 1);
        row[i]->centre = std::clamp(keyMiddle(*row.at(i)), std::max(bounds.at(i).lowest, pushed), bounds.at(i).highest);
    }
    return true;
}

// The names in the row, left to right.
QVector<KeyName*> namesInRow(QVector<KeyName>& names, int row)
{
    QVector<KeyName*> inRow;
    for (KeyName& name : names) {
        if (name.row == row)
            inRow.append(&name);
    }
    return inRow;
}

bool placeTwoRows(QVector<KeyName>& names, double gap, double left, double right, bool overTheirKeys)
{
    for (int i = 0; i < names.size(); ++i)
        names[i].row = i % 2;
    return placeRow(namesInRow(names, 0), gap, left, right, overTheirKeys)
        && placeRow(namesInRow(names, 1), gap, left, right, overTheirKeys);
}

}  // namespace

bool placeKeyNames(QVector<KeyName>& names, double gap, double left, double right)
{
    for (KeyName& name : names)
        name.row = 0;
    if (placeRow(namesInRow(names, 0), gap, left, right, true) || placeTwoRows(names, gap, left, right, true))
        return true;
    placeTwoRows(names, gap, left, right, false);
    return false;
}

}  // namespace QMMusic::PianoKeyboardLayout
