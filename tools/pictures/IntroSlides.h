#pragma once

#include <QImage>
#include <QString>

class SlideScenes;

// The eight introduction slides, 800 x 600: a numbered title, a stage that shows the program's
// own widgets (rendered, never drawn after them) with marks on what the slide talks about, and
// the slide's words, in English, German or Russian.
namespace IntroSlides {

constexpr int Width = 800;
constexpr int Height = 600;

QImage render(const SlideScenes& scenes, const QString& language, int index);

}  // namespace IntroSlides
