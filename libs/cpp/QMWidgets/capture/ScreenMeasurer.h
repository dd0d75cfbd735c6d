#pragma once

#include <QMWidgets/capture/ScreenCropper.h>

namespace QMWidgets {

// Shows the frozen desktop picture centred on a dark ground and, while the user drags, the size
// of the dragged rectangle in pixels ("120x80").
class ScreenMeasurer : public ScreenCropper
{
    Q_OBJECT
public:
    explicit ScreenMeasurer(QWidget* parent);
    ~ScreenMeasurer() override;

    void updateSaveLocation() override;
    // The size shown for the current selection, e.g. "120x80"; both corner pixels count, in
    // whichever direction the mouse was dragged.
    QString measurementText() const;

signals:
    void done();
    void doQuit();

public slots:
    void slotClose() override;
    void grabScreen() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintMeasurement(QPainter& painter);
    void paintLabelAbovePress(QPainter& painter, const QString& text);
};

}  // namespace QMWidgets
