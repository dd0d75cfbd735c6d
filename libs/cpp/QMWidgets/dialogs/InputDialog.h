#pragma once

#include <QDialog>
#include <QLineEdit>

class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace QMWidgets {

// Asks for one line of text (mode 1) or one integer (mode 0).
class InputDialog : public QDialog
{
    Q_OBJECT
public:
    InputDialog(const QString& label, QWidget* parent, int mode);
    ~InputDialog() override;

    // 0 shows the number field, 1 the text field; other values are only kept.
    void setMode(int mode);
    int mode() const { return m_mode; }
    QSpinBox* spinBox() const { return m_spinBox; }
    QLineEdit* lineEdit() const { return m_lineEdit; }

    // The text is returned also when the dialog was cancelled; ok tells the cases apart. A parent
    // that dies while the dialog runs takes the dialog along: ok is then false and the given text
    // (or value) comes back.
    static QString getText(QWidget* parent, const QString& title, const QString& label, QLineEdit::EchoMode echo,
                           const QString& text, bool* ok);
    // The value shows clamped to minimum..maximum.
    static int getInt(QWidget* parent, const QString& title, const QString& label, int value, int minimum,
                      int maximum, bool* ok);

protected slots:
    void accept() override;
    void reject() override;

private:
    QSpinBox* m_spinBox = nullptr;
    QLineEdit* m_lineEdit = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QStackedWidget* m_stack = nullptr;
    int m_mode = 0;
};

}  // namespace QMWidgets
