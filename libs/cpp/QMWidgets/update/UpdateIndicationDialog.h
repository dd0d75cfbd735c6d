#pragma once

#include <QDialog>

class QLabel;
class QMovie;
class QTimer;

namespace QMWidgets {

// A translucent, frameless busy dialog on top of the others: an animation beside a text. It closes
// itself (accepted) ten seconds after each showing.
class UpdateIndicationDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UpdateIndicationDialog(QWidget* parent);
    ~UpdateIndicationDialog() override;

    void setText(const QString& text);

public slots:
    void slotTimeOut();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_animationLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QMovie* m_animation = nullptr;
    QTimer* m_closeTimer = nullptr;
};

}  // namespace QMWidgets
