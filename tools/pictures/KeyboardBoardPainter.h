#pragma once

#include <QImage>

// The piano notes finder's keyboard, all 88 keys from A0 to C8, drawn from the keyboard's own
// band tables: white keys over the lower band's spans down to its bottom, black keys over the
// upper band's sharp spans, the lacquered case around them. A key's highlight is a transparent
// picture of the same size with that key's shape laid over in amber.
namespace KeyboardBoardPainter {

constexpr int Width = 1600;
constexpr int Height = 388;

QImage keyboard();
QImage keyHighlight(int key);

}  // namespace KeyboardBoardPainter
