#pragma once

#include <QMap>
#include <QPixmap>
#include <QWidget>

class QAbstractButton;
class QPushButton;
class QVBoxLayout;

namespace QMWidgets {

class UltraRadioBoxPopup;

// A compact chooser. Its face pictures the chosen button; a press on it drops down a list of the
// other choices, each as its button followed by a text button. Give every choice button its
// size before adding it: the box takes that size.
class UltraRadioBox : public QWidget
{
    Q_OBJECT
public:
    explicit UltraRadioBox(QWidget* parent);
    ~UltraRadioBox() override;

    void addButton(QAbstractButton* button, const QString& text);
    // Makes an added button the choice, without emitting buttonClicked().
    void setCurrentButton(QAbstractButton* button);
    QAbstractButton* currentButton() const { return m_currentButton; }
    // Shows or hides an added choice together with its text button.
    void setButtonVisible(QAbstractButton* button, bool visible);
    void setPopupOpacity(const float& opacity);
    void hidePopup();

public slots:
    void slotButtonClicked();
    void slotFocusChanged(QWidget* pwgtOld, QWidget* pwgtNow);

signals:
    // A choice was made in the list; the box shows it already.
    void buttonClicked();
    // The face was pressed; the list has been opened or closed.
    void actionPerformed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showFace(const QPixmap& face);
    void applyPopupOpacitySetting();

    QVBoxLayout* m_popupLayout = nullptr;
    UltraRadioBoxPopup* m_popup = nullptr;
    QPixmap m_facePicture;
    QMap<QAbstractButton*, QPushButton*> m_textButtons;
    QAbstractButton* m_currentButton = nullptr;
    QPixmap m_normalFace;
    QPixmap m_hoverFace;
};

}  // namespace QMWidgets
