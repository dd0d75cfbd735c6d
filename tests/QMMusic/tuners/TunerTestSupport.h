#pragma once

#include <QMWidgets/application/App.h>

#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace TunerTests {

inline QMWidgets::App* app()
{
    return QMWidgets::App::instance();
}

// A button of a tuner bar below the root ("Repeat", "App", "More", "Modes"), by its text.
QPushButton* panelButton(QWidget* root, const QString& text);
// The bar's Pitch button, which shows the pitch ("A4:440Hz").
QPushButton* pitchButton(QWidget* root);

// What a tuner page must paint: black, and the picture smooth-scaled to twice the page size,
// drawn at half that size, centred.
QImage expectedPaint(const QPixmap& picture, const QSize& pageSize);

// The page's own painting, without its bars and buttons.
QImage paintedPage(QWidget& page);

}  // namespace TunerTests
