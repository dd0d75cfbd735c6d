#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QPixmap>

class QBoxLayout;
class QLabel;

namespace QMWidgets {

// The program's message box: the style's message picture, a word-wrapped text and a
// centred row of buttons chosen by a mask of standard buttons. exec() returns the
// pressed button's standard-button value, or 0 when the box is closed otherwise.
class MMessageBox : public QDialog
{
    Q_OBJECT
public:
    // kind: 1 information, 2 warning, 3 critical, 4 question, anything else no picture.
    MMessageBox(int kind, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                QWidget* parent);

    static QPixmap standardIconPixmap(int kind);

    // How the text answers the mouse and the keys, as for any label.
    void setTextInteractionFlags(Qt::TextInteractionFlags flags);

    // Each shows a box modally and returns what its exec() returned. The default button
    // is accepted and has no effect: the dialog's usual auto-default applies.
    static int information(QWidget* parent, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
    static int warning(QWidget* parent, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
    static int critical(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
    static int question(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons);

public slots:
    void slotOk();
    void slotCancel();
    void slotYes();
    void slotNo();
    void slotAbort();
    void slotRetry();
    void slotIgnore();
    void slotYesAll();
    void slotNoAll();

private:
    static int run(int kind, QWidget* parent, const QString& title, const QString& text,
                   QMessageBox::StandardButtons buttons);
    void addButtons(QMessageBox::StandardButtons buttons, QBoxLayout* row);

    QLabel* m_textLabel = nullptr;
    QLabel* m_pictureLabel = nullptr;
};

}  // namespace QMWidgets
