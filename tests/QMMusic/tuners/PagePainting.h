#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace TunerTests {

// What a tuner page must paint: black, and the picture smooth-scaled to twice the page size,
// drawn at half that size, centred.
QImage expectedPaint(const QPixmap& picture, const QSize& pageSize);

// The page's own painting, without its bars and buttons.
QImage paintedPage(QWidget& page);

}  // namespace TunerTests
