#pragma once

#include <QImage>
#include <QString>

// The pictures beside a notes finder's staff: on the left the instrument standing upright, on
// the right a close look at its head and first frets (for the piano, a few of its keys) taken
// from the board picture. The labels that show them fill themselves from the top-left corner
// and crop the rest, so what matters lies near that corner.
namespace FinderSidePictures {

constexpr int Width = 480;
constexpr int Height = 640;

// instrument: "piano", "ukulele", "guitar", "violin", "bass", "balalaika", "banjo", "mandolin".
QImage left(const QString& instrument);
// board: the instrument's board picture; a keyboard is cropped, a fingerboard turned upright.
QImage right(const QImage& board, bool keyboard);

}  // namespace FinderSidePictures
