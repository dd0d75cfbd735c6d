#pragma once

#include <QFrame>

namespace QMWidgets {

// A column of share buttons (Facebook, Twitter, VKontakte, e-mail) that open the application's
// social pages, or a mail recommending the program.
class TellWidget : public QFrame
{
    Q_OBJECT
public:
    explicit TellWidget(QWidget* parent);

public slots:
    void slotFaceBookClicked();
    void slotTwitterClicked();
    void slotVKontakteClicked();
    void slotEmailClicked();
};

}  // namespace QMWidgets
