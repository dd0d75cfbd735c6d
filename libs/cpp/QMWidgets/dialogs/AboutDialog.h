#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace QMWidgets {

// The about box: a large logo, a line of product information on black, and the legal notices
// ("This Application Uses") in place of both on request.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);

    // True shows logo and information, false the notices; the box keeps its size either way.
    void setNormalView(bool normal);

public slots:
    void slotLegalNoticesClicked();
    void slotOkClicked();

private:
    QString informationText() const;

    QLabel* m_logoLabel = nullptr;
    QTextBrowser* m_noticesBrowser = nullptr;
    QLabel* m_infoLabel = nullptr;
    QPushButton* m_legalNoticesButton = nullptr;
};

}  // namespace QMWidgets
