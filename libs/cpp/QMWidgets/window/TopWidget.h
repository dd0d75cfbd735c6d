#pragma once

#include <QFrame>
#include <QPoint>

class QAction;
class QEventLoop;
class QMovie;
class QPushButton;
class QVBoxLayout;

namespace QMWidgets {

class IconLabel;
class TitleLabel;

// A frameless top-level window with a title bar of its own (title, icon, minimise, maximise and
// close buttons) that can be dragged by its title and run modally like a dialog: exec() returns
// 1 after accept() and 0 after reject(), Escape, the close button or a close by the window manager.
class TopWidget : public QFrame
{
    Q_OBJECT
public:
    // With an over widget the content sits in a widget named "TopOverWidget" below the title bar.
    TopWidget(bool withOverWidget, QWidget* parent);
    ~TopWidget() override;

    QVBoxLayout* contentLayout() const { return m_contentLayout; }
    void setTitle(const QString& text);
    void setTitleHeight(int height);

    void hideCloseButton();
    void hideMaximizeButton();
    void hideMinimizeButton();
    void showCloseButton();
    void showMaximizeButton();
    void showMinimizeButton();

    void setIcon(const QPixmap& pixmap);
    void setTitleOverlay(QWidget* widget, const QPoint& offset);
    void setTitleMovie(QMovie* movie, const QPoint& offset);
    void setTitlePixmap(const QPixmap& pixmap, const QPoint& offset);

    // Shows the window modally and waits; -1 when it is already running.
    int exec();

public slots:
    void accept();
    void reject();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createTitleBar();
    void layOut(bool withOverWidget);

    QVBoxLayout* m_contentLayout = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_maximizeButton = nullptr;
    QPushButton* m_minimizeButton = nullptr;
    TitleLabel* m_titleLabel = nullptr;
    IconLabel* m_iconLabel = nullptr;
    // The loop of the running exec(). It lives on exec()'s stack, so that a window destroyed
    // while it waits ends the wait instead of destroying a running loop.
    QEventLoop* m_loop = nullptr;
    QAction* m_escapeAction = nullptr;
};

}  // namespace QMWidgets
