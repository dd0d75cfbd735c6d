#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace QMWidgets {

// A line edit for an e-mail address with two send buttons (an e-card, an e-mail) that are
// enabled only while the text is a whole, valid address.
class EmailEdit : public QWidget
{
    Q_OBJECT
public:
    explicit EmailEdit(QWidget* parent);
    ~EmailEdit() override;

    void setText(const QString& text);
    QString text() const;

public slots:
    void slotSendEmail();
    void slotSendECard();
    void slotTextChanged();

signals:
    void sendEmail(const QString& address);
    void sendECard(const QString& address);
    void textChanged(const QString& text);

private:
    void enableButtonsForText();

    QLineEdit* m_lineEdit = nullptr;
    QPushButton* m_eCardButton = nullptr;
    QPushButton* m_emailButton = nullptr;
};

}  // namespace QMWidgets
