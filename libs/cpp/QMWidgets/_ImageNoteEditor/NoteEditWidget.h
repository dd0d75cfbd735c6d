#pragma once

#include <QWidget>

class QPushButton;
class QTextEdit;

namespace QMWidgets {

// The floating editor of a text note: a see-through text box over a row of Accept, Cancel,
// Increase and Decrease buttons.
class NoteEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NoteEditWidget(QWidget* parent);
    ~NoteEditWidget() override;

    void hideEditor();
    void showEditor();
    QTextEdit* textEdit() const { return m_textEdit; }
    double fontPointSize() const;

signals:
    void cancelClicked();
    void okClicked();

public slots:
    // The whole text grows or shrinks by 5 points from the size typed in now.
    void slotIncrease();
    void slotDecrease();

private:
    void changeTextSize(int step);

    QTextEdit* m_textEdit = nullptr;
    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

}  // namespace QMWidgets
