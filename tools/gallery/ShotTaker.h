#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace Gallery {

// Saves a picture of a window once it has painted for the first time, then reports.
class ShotTaker : public QObject
{
    Q_OBJECT
public:
    ShotTaker(QWidget* window, const QString& filePath, QObject* parent);

signals:
    void taken(bool saved);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void takeShot();

private:
    QWidget* m_window;
    QString m_filePath;
    bool m_scheduled = false;
};

}  // namespace Gallery
