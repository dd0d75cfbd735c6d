#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace QMWidgets {

// The library update checker's answer: a picture, a message, "Yes" to open the maker's updates
// page, "No", and the switch for checking at every start ("checkupdates").
class UpdaterDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UpdaterDialog(QWidget* parent);
    ~UpdaterDialog() override;

    void setText(const QString& text);
    void setPixmap(const QPixmap& pixmap);

private slots:
    void slotCancel();
    void slotUpdate();
    void slotSetChecked(bool checked);

private:
    QCheckBox* m_checkBox = nullptr;
    QLabel* m_textLabel = nullptr;
    QLabel* m_pictureLabel = nullptr;
};

}  // namespace QMWidgets
