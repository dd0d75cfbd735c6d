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

void spreadKeyNames(QVector<KeyName>& names, double gap, double left, double right)
{
    for (int pass = 0; pass < 8; ++pass) {
        bool moved = false;
        for (int i = 1; i < names.size(); ++i) {
            KeyName& a = names[i - 1];
            KeyName& b = names[i];
            const double overlap = (a.centre + a.width / 2 + gap) - (b.centre - b.width / 2);
            if (overlap > 0.01) {
                a.centre -= overlap / 2;
                b.centre += overlap / 2;
                moved = true;
            }
        }
        if (!names.isEmpty()) {
            names.first().centre = std::max(names.first().centre, left + names.first().width / 2);
            names.last().centre = std::min(names.last().centre, right - names.last().width / 2);
        }
        if (!moved)
            break;
    }
}

}  // namespace QMMusic::PianoKeyboardLayout
