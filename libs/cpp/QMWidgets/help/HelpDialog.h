#pragma once

#include <QDialog>

class QPushButton;

namespace QMWidgets {

class HelpViewArea;

// The introduction: the slide show with "Never show on start" and Close.
class HelpDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HelpDialog(QWidget* parent);

    void addSlide(const QString& path);
    // False once the user chose never to see the introduction at start.
    static bool showOnStart();

public slots:
    void slotReject();
    void slotNeverShowItAgain();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPushButton* m_neverButton = nullptr;
    HelpViewArea* m_viewArea = nullptr;
};

}  // namespace QMWidgets
