#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVector>

class QWidget;

namespace TestSupport {

// One piece of text a widget drew: the text and the box it took, from its baseline's start
// across its advance and from its ascent to its descent, the smaller box its letters' ink
// takes, in the widget's pixels, the font it was written in, the colour of the pen it was
// written with, and the area it was clipped to (empty when nothing clipped it). A text written
// twice, in one colour where it crosses a bar and in another beside it, is two pieces, each
// with its own area.
struct DrawnText
{
    QString text;
    QRectF box;
    QRectF ink;
    QFont font;
    QColor colour;
    QPainterPath clip;
};

// Every piece of text the widget draws when it paints itself, in drawing order. The widget is
// rendered onto a device that keeps nothing but these, so what a view writes can be read back
// as text instead of guessed from pixels.
QVector<DrawnText> drawnTexts(QWidget* widget);

// A window painted as grab() shows it, once more with every text left out, which holds the
// ground behind the letters, and once with every text in one loud colour, which shows each pixel
// a letter touches even where the text has the colour of its ground.
struct TextLayers
{
    QVector<DrawnText> texts;
    QImage withTexts;
    QImage withoutTexts;
    QImage marked;
};

// Without its own letters the picture as grab() shows it is left empty, which saves a third of
// the work where only the letters' ground and place are wanted.
TextLayers textLayers(QWidget* window, bool withOwnLetters = true);

}  // namespace TestSupport
