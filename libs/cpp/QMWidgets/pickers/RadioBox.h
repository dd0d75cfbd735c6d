#pragma once

#include <QBoxLayout>
#include <QWidget>

class QAbstractButton;

namespace QMWidgets {

// A row or column of checkable buttons of which only the last clicked one stays checked. The box
// sends no signal of its own: its user listens to the buttons.
class RadioBox : public QWidget
{
    Q_OBJECT
public:
    RadioBox(QBoxLayout::Direction direction, QWidget* parent);
    ~RadioBox() override;

    void addButton(QAbstractButton* button);

public slots:
    void slotButtonClicked();

private:
    QBoxLayout* m_layout = nullptr;
};

}  // namespace QMWidgets
