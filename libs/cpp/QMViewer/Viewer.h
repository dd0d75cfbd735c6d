#pragma once

#include <QMViewer/PreviewArea.h>

#include <QList>
#include <QString>
#include <QStringList>

class QTimer;

namespace QMViewer {

// A preview area that steps through a list of pictures with keys and runs a slide show.
class Viewer : public PreviewArea
{
    Q_OBJECT
public:
    explicit Viewer(QWidget* parent);

signals:
    void hideMe();

public slots:
    // Declared with QList<QString> so that connections by signature text match.
    void slotSetItems(QList<QString> strLst);
    void slotSlideShow();
    void slotShowNext();
    void slotShowPrevious();
    void slotTimeOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void stopSlideShow();
    void showCurrent();

    // Index into the list; equal to its size when the shown picture is not in it.
    int m_position = 0;
    QStringList m_items;
    QTimer* m_slideShowTimer;
};

}  // namespace QMViewer
