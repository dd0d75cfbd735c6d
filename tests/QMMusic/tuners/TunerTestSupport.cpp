/*
 * Finds buttons on a tuner page by object name and text, and builds the reference and actual
 * images that tests compare pixel by pixel.
 */
#include "TunerTestSupport.h"

#include <QPainter>

namespace TunerTests {

QPushButton* panelButton(QWidget* root, const QString& text)
{
    for (QPushButton* button : root->findChildren<QPushButton*>(QStringLiteral("PanelButton"))) {
        if (button->text() == text)
            return button;
    }
    // Null when no button matches, so callers check before clicking.
    return nullptr;
}

QPushButton* pitchButton(QWidget* root)
{
    // Matches the prefix only, since the rest of the text changes with the pitch.
    for (QPushButton* button : root->findChildren<QPushButton*>(QStringLiteral("PanelButton"))) {
        if (button->text().startsWith(QLatin1String("A4:")))
            return button;
    }
    return nullptr;
}

QImage expectedPaint(const QPixmap& picture, const QSize& pageSize)
{
    QImage image(pageSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    if (picture.isNull())
        return image;
    QPainter painter(&image);
    const QPixmap scaled = picture.scaled(pageSize * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A 90x135 picture on a 300x500 page scales to 600x900 and is drawn 300x450 at (0, 25).
    const int width = scaled.width() / 2;
    const int height = scaled.height() / 2;
    painter.drawPixmap(QRect(qAbs(pageSize.width() - width) / 2, qAbs(pageSize.height() - height) / 2, width, height),
                       scaled);
    return image;
}

QImage paintedPage(QWidget& page)
{
    QImage image(page.size(), QImage::Format_RGB32);
    // White, so a pixel nothing paints can't pass for the expected black.
    image.fill(Qt::white);
    page.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

}  // namespace TunerTests
