#pragma once

#include <QLabel>

namespace QMWidgets {

// A label whose child widgets disappear while the application is not the active one, leaving
// only a large "No!" (or the caller's text), so a picture of the screen taken from another
// program does not show the content. They come back when the application is active again.
class NoScreenShotWidget : public QLabel
{
    Q_OBJECT
public:
    explicit NoScreenShotWidget(QWidget* parent);
    NoScreenShotWidget(const QString& text, QWidget* parent);
    ~NoScreenShotWidget() override;

    // A key pressed in any child widget found now hides all children. Each call adds filters.
    void installKeyFilters();

public slots:
    // Hides the content while no window of the application is active; shows it again when the
    // focus reaches a widget of an active application.
    void slotFocusChanged(QWidget* old, QWidget* now);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace QMWidgets
