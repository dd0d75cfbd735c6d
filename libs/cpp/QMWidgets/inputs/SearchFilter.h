#pragma once

#include <QLineEdit>

class QPushButton;

namespace QMWidgets {

// A search line edit: while empty it shows a "Search:" hint (unless it has the focus) and a
// search picture at its right end; while it holds text, a clear button. Escape clears it.
class SearchFilter : public QLineEdit
{
    Q_OBJECT
public:
    explicit SearchFilter(QWidget* parent);
    ~SearchFilter() override;

public slots:
    void slotClearClicked();
    void slotTextChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_clearButton = nullptr;
};

}  // namespace QMWidgets
