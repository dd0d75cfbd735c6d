#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace QMWidgets {

// The common reminder: a logo, a short HTML text, a row for extra widgets and the answer buttons.
// answer() tells which button ended the dialog: 0 none, 1 now, 2 later, 3 never.
class ReminderDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReminderDialog(QWidget* parent);
    ~ReminderDialog() override;

    int answer() const { return m_answer; }

public slots:
    void slotNow();
    void slotMaybeLater();
    void slotNeverAskMeAgain();

protected:
    void focusInEvent(QFocusEvent* event) override;
    // The heading tag that closes the open text fragment: "</H4>" on a small screen, else "</H3>".
    static QString closingHeading();

    QLabel* m_textLabel = nullptr;
    int m_answer = 0;
    QPushButton* m_nowButton = nullptr;
    QPushButton* m_maybeLaterButton = nullptr;
    QPushButton* m_maybeLaterButton2 = nullptr;
    QPushButton* m_neverButton = nullptr;
    QHBoxLayout* m_extraRow = nullptr;
    QLabel* m_logoLabel = nullptr;

private:
    void answerWith(int code);
};

}  // namespace QMWidgets
