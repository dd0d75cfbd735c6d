#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>

class QWidget;

namespace TestSupport {

// One piece of text a widget drew: the text and the box it took, from its baseline's start
// across its advance and from its ascent to its descent, and the smaller box its letters' ink
// takes, in the widget's pixels, and the font it was written in.
struct DrawnText
{
    QString text;
    QRectF box;
    QRectF ink;
    QFont font;
};

// Every piece of text the widget draws when it paints itself, in drawing order. The widget is
// rendered onto a device that keeps nothing but these, so what a view writes can be read back
// as text instead of guessed from pixels.
QVector<DrawnText> drawnTexts(QWidget* widget);

}  // namespace TestSupport
