/*
 * Reads and writes both choices directly in the application's settings and keeps no copy of its
 * own.
 */
#include <QMMusic/tuners/TunerChoices.h>

#include <QMWidgets/application/App.h>

#include <QPointer>

namespace QMMusic {

namespace {

constexpr int DefaultPitch = 440;

QMWidgets::App* app()
{
    return QMWidgets::App::instance();
}

}  // namespace

TunerChoices::TunerChoices(QObject* parent) : QObject(parent) {}

TunerChoices* TunerChoices::instance()
{
    // The QPointer turns null when the application deletes its children, so no dangling pointer is
    // returned.
    static QPointer<TunerChoices> choices;
    if (!choices)
        choices = new TunerChoices(app());
    return choices;
}

int TunerChoices::pitch() const
{
    return app()->setting(QStringLiteral("Pitch"), DefaultPitch).toInt();
}

bool TunerChoices::repeat() const
{
    return app()->setting(QStringLiteral("Repeat"), false).toBool();
}

void TunerChoices::setPitch(int hertz)
{
    app()->setSetting(QStringLiteral("Pitch"), hertz);
    emit pitchChanged(hertz);
}

void TunerChoices::setRepeat(bool on)
{
    // Directly connected receivers run before the store: they must use the argument, as repeat()
    // still returns the old value.
    emit repeatChanged(on);
    app()->setSetting(QStringLiteral("Repeat"), on);
}

}  // namespace QMMusic
