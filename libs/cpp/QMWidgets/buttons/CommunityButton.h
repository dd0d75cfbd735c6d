#pragma once

#include <QPushButton>
#include <QString>

namespace QMWidgets {

// A push button that drops down a menu: share the application, then one entry per social site
// that opens the page address set for it. The button's user gives it its text or icon.
class CommunityButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CommunityButton(QWidget* parent);
    ~CommunityButton() override;

    void setFaceBookUrl(const QString& url) { m_faceBookUrl = url; }
    void setYouTubeUrl(const QString& url) { m_youTubeUrl = url; }
    void setTwitterUrl(const QString& url) { m_twitterUrl = url; }
    void setXingUrl(const QString& url) { m_xingUrl = url; }
    void setMoiMirUrl(const QString& url) { m_moiMirUrl = url; }

public slots:
    void slotFaceBook();
    void slotYouTube();
    void slotTwitter();
    void slotXing();
    void slotMoiMir();

private:
    QString m_faceBookUrl;
    QString m_youTubeUrl;
    QString m_twitterUrl;
    QString m_moiMirUrl;
    QString m_xingUrl;
};

}  // namespace QMWidgets
