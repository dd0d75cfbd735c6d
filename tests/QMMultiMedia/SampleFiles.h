#pragma once

#include <QString>
#include <QTemporaryDir>

// Short sound files written by the tests themselves into a temporary folder.
class SampleFiles
{
public:
    SampleFiles();

    bool isValid() const { return m_dir.isValid(); }
    QString folder() const { return m_dir.path(); }

    // A mono 16-bit 44.1 kHz WAV tone of the given length; returns its absolute path.
    QString tone(const QString& name, int milliseconds, double frequency = 440.0);
    // A file of zero bytes.
    QString empty(const QString& name);
    // A file whose name promises sound but whose bytes are noise.
    QString corrupt(const QString& name);
    // A path in the folder where no file is.
    QString missing(const QString& name) const;

private:
    QString write(const QString& name, const QByteArray& bytes);

    QTemporaryDir m_dir;
};
