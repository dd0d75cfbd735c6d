#pragma once

#include <QFrame>
#include <QString>

namespace QMWidgets {

// Paints one slide picture at the largest size that fits, centred on black.
class HelpDisplay : public QFrame
{
    Q_OBJECT
public:
    explicit HelpDisplay(QWidget* parent);

    void setPicture(const QString& path);
    QString picture() const { return m_picturePath; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_picturePath;
};

}  // namespace QMWidgets
