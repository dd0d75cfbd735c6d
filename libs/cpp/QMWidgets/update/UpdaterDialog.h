#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace QMWidgets {

// The answer of an update check: a picture, a message, "Yes" to open the updates page, "No",
// and the switch for checking at every start ("checkupdates"). The library's update checker
// shows it as it is; a program's own check adapts it through the protected constructor.
class UpdaterDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UpdaterDialog(QWidget* parent);
    ~UpdaterDialog() override;

    void setText(const QString& text);
    void setPixmap(const QPixmap& pixmap);

    // The "checkupdates" setting (default true), as the switch shows and writes it.
    static bool checkUpdatesOnStart();
    static void setCheckUpdatesOnStart(bool on);

protected:
    // Where the switch's words stand: beside the box in a label of their own, or on the box.
    enum class SwitchText { Beside, OnBox };
    UpdaterDialog(QWidget* parent, SwitchText switchText);

    // What "Yes" opens before the dialog closes: the maker's updates page.
    virtual void openUpdates();
    QLabel* pictureLabel() const { return m_pictureLabel; }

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
