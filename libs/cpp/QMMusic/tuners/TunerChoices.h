#pragma once

#include <QObject>

namespace QMMusic {

// The concert pitch and the repeat mode of the tuners: one choice for every tuner bar and page
// of the application, kept in the settings ("Pitch", "Repeat"). A choice made in one bar is
// announced to all of them at once, so a page shown later already reads what its buttons play.
class TunerChoices : public QObject
{
    Q_OBJECT
public:
    // The one instance, owned by the application.
    static TunerChoices* instance();

    int pitch() const;
    bool repeat() const;

public slots:
    // Stored, then announced.
    void setPitch(int hertz);
    // Announced, then stored.
    void setRepeat(bool on);

signals:
    void pitchChanged(int hertz);
    void repeatChanged(bool on);

private:
    explicit TunerChoices(QObject* parent);
};

}  // namespace QMMusic
