#pragma once

#include <QFrame>
#include <QString>

namespace QMWidgets {

// An invitation to follow the maker's news, with a column of join buttons (Facebook, Twitter,
// VKontakte, e-mail) that open the maker's join page for the network.
class JoinWidget : public QFrame
{
    Q_OBJECT
public:
    explicit JoinWidget(QWidget* parent);

public slots:
    void slotFaceBookClicked();
    void slotTwitterClicked();
    void slotVKontakteClicked();
    void slotEmailClicked();

private:
    static QString headingText();
    void openJoinLink(const QString& social) const;

    QString m_joinLinkTemplate;
};

}  // namespace QMWidgets
