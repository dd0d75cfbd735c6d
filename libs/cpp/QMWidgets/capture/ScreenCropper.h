#pragma once

#include <QMWidgets/application/OwnedOverrideCursor.h>

#include <QFrame>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

namespace QMWidgets {

// A full-screen frame over a frozen picture of the desktop: the user drags a rectangle, the
// frame hides and hands the cut-out to its owner, who may store it as a dated PNG file.
// The owner connects the signals and calls grabScreen(); Escape cancels.
class ScreenCropper : public QFrame
{
    Q_OBJECT
public:
    explicit ScreenCropper(QWidget* parent);
    ~ScreenCropper() override;

    // Replaces the instruction text; an empty text brings back the default one.
    void setText(const QString& text);
    // 0 full screen (the default), 1 maximized, anything else a plain show.
    void setShowMode(int mode);
    QPixmap croppedPixmap() const;
    void refreshBackground();
    QString defaultText() const;
    QString shortText() const;
    // Folder the crops are saved into: the desktop when that folder exists and can be written,
    // otherwise the home folder. Chosen at construction and again when the language changes.
    virtual void updateSaveLocation();
    QString saveFolder() const { return m_saveFolder; }

signals:
    void done();
    void done(QPixmap crop);
    // A crop was written to its file.
    void saved();
    void closed();
    void escaped();

public slots:
    virtual void grabScreen();
    virtual void slotClose();
    // Writes the crop as "ScreenShot_<date>_<time>.png" into the save folder; on failure warns
    // and leaves no file behind.
    void slotSave();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    void showByMode();
    // The selection from the press point to the current point, both corners inside.
    QRect selection() const;
    QString instructionText() const;
    // The rounded box with the instruction text in the middle of the frame; the side margins
    // are the width divided by sideDivisor.
    void paintInstructions(QPainter& painter, int pixelSize, double sideDivisor, bool antialiased) const;
    void takeCrossCursor();

    QPixmap m_screenGrab;
    bool m_selecting = false;
    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 0;
    int m_y2 = 0;
    QString m_saveFolder;
    QString m_locationText;
    QString m_customText;
    QPixmap m_crop;
    bool m_openLocation = false;
    int m_showMode = 0;
    QPixmap m_background;
    double m_measuringFactor = 1.0;
    OwnedOverrideCursor m_overrideCursor;
};

}  // namespace QMWidgets
