#pragma once

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The modal chooser of the seven instruments: a click on an item reports the button's object
// name and closes the dialog; the pressed item is remembered between openings.
class ItemsPanel : public QDialog
{
    Q_OBJECT
public:
    explicit ItemsPanel(QWidget* parent);

signals:
    void itemChanged(const QString& name);

private slots:
    void slotItemClicked();

private:
    static void setupItemButton(QPushButton* button, const QString& name);
    static QLabel* makeCaption(const QString& text);
    static QVBoxLayout* makeItemLayout(QPushButton* button, const QString& caption);

    QButtonGroup* group = nullptr;
};
