#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>

class QWidget;

namespace TestSupport {

// How well one text a window shows stands out: its colour against the ground behind its letters.
struct TextReading
{
    QString text;
    // The widget under the text, which drew it or lets it show.
    QPointer<QWidget> widget;
    QColor ink;
    // The pixels of the window its letters changed.
    QRect letters;
    // The contrast against the ground behind the weakest part of its letters.
    double contrast = 0.0;
};

// Every text the window shows, each read against the ground it is written on. Texts of disabled
// controls, texts hidden behind others or clipped away and texts of nothing but blanks are left out.
QVector<TextReading> readTexts(QWidget* window);

}  // namespace TestSupport
