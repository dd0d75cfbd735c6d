#pragma once

#include <QMainWindow>

namespace QMWidgets {

class CssDoc;

// A live style-sheet editor for the whole running application: write, load, save, apply or clear
// the style sheet, and label every named widget with its class and object name.
class CssEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit CssEditor(QWidget* parent);
    ~CssEditor() override;

public slots:
    void slotApply();
    void slotAbout();
    void slotReset();
    void slotChangeWindowTitle(const QString& str);
    void slotApplyToolTipsInfo();

private:
    CssDoc* m_doc = nullptr;
};

}  // namespace QMWidgets
