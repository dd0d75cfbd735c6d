#pragma once

#include <QMWidgets/container/VirtualResolutionDialog.h>

#include <QRect>
#include <QSize>
#include <QWidget>

class QVBoxLayout;

namespace QMWidgets {

class VirtualResolutionWidget;

// A container for an application's content that shows it either plainly, as an ordinary widget
// or window, or laid out at a virtual screen resolution and stretched over a separate view
// window. Every run starts plain.
class HybridWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HybridWidget(QWidget* parent);
    ~HybridWidget() override;

    void addWidget(QWidget* widget);
    // The title of the container and of the view window.
    void setTitle(const QString& title);
    bool isVirtualResolutionMode() const { return m_virtualMode; }
    // Lays the content out at that size inside the view window.
    void setVirtualSize(const QSize& size);

public slots:
    void slotSetVirtualResolutionMode(bool on);
    void slotSetMode(QMWidgets::VirtualResolutionDialog::Mode mode);
    void slotSetSize(const QSize& size);
    void slotSetSettings();
    // Full screen for whichever window shows the content now.
    void slotShowFullScreenMode(bool full);
    void slotShowSettingsDialog();

private:
    void enterVirtualResolutionMode();
    void leaveVirtualResolutionMode();

    // Inside the view's scene; in the virtual mode the container is its child.
    QWidget* m_host = nullptr;
    VirtualResolutionWidget* m_resolutionView = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    bool m_virtualMode = false;
    bool m_fullScreen = false;
    VirtualResolutionDialog* m_dialog = nullptr;
    QRect m_savedRect;
};

}  // namespace QMWidgets
