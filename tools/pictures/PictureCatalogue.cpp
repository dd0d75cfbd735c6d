#include "PictureCatalogue.h"

#include "ChordPhotoPainter.h"
#include "DesktopIcons.h"
#include "ImageBytes.h"
#include "InterfacePictures.h"
#include "PianoPictures.h"
#include "WidgetPictures.h"

#include <QMMusic/chords/ChordTables.h>

#include <QMap>

namespace PictureCatalogue {

namespace {

PictureJob chordJob(const QString& fileName, std::function<QByteArray()> render)
{
    PictureJob job;
    job.fileName = QStringLiteral("Chords/") + fileName;
    job.aliases = QStringList(chordPictureFolder() + fileName);
    job.render = std::move(render);
    return job;
}

// One chord per picture name: the first in the table that shows it. Chords sharing a name
// share their values (fretted) or their pitch classes (piano), so any of them draws the same.
QMap<QString, QVector<int>> firstChordPerPicture(const QMMusic::ChordInstrument& instrument,
                                                 QString (*pictureName)(const QString&, const QVector<int>&))
{
    QMap<QString, QVector<int>> chords;
    for (const QVector<int>& values : instrument.chords) {
        const QString name = pictureName(instrument.name, values);
        if (!chords.contains(name))
            chords.insert(name, values);
    }
    return chords;
}

QString standardName(const QString&, const QVector<int>& flags)
{
    return QMMusic::pianoStandardPictureFileName(flags);
}

QString tabName(const QString&, const QVector<int>& flags)
{
    return QMMusic::pianoTabPictureFileName(flags);
}

void addPianoPictures(QVector<PictureJob>& jobs, const QMMusic::ChordInstrument& piano)
{
    const auto photos = firstChordPerPicture(piano, QMMusic::chordPhotoFileName);
    for (auto it = photos.cbegin(); it != photos.cend(); ++it) {
        const QVector<int> flags = it.value();
        jobs.append(chordJob(it.key(), [flags] { return ImageBytes::jpeg(PianoPictures::photo(flags)); }));
    }
    const auto standards = firstChordPerPicture(piano, standardName);
    for (auto it = standards.cbegin(); it != standards.cend(); ++it) {
        const QVector<int> flags = it.value();
        jobs.append(chordJob(it.key(), [flags] { return ImageBytes::png(PianoPictures::markedKeyboard(flags)); }));
    }
    const auto tabs = firstChordPerPicture(piano, tabName);
    for (auto it = tabs.cbegin(); it != tabs.cend(); ++it) {
        const QVector<int> flags = it.value();
        jobs.append(chordJob(it.key(), [flags] { return ImageBytes::png(PianoPictures::keyboardWithNameRow(flags)); }));
    }
}

void addFrettedPictures(QVector<PictureJob>& jobs, const QMMusic::ChordInstrument& instrument)
{
    const auto photos = firstChordPerPicture(instrument, QMMusic::chordPhotoFileName);
    for (auto it = photos.cbegin(); it != photos.cend(); ++it) {
        const QVector<int> values = it.value();
        const QMMusic::ChordInstrument* shared = &instrument;  // the tables live for the whole run
        jobs.append(chordJob(it.key(), [shared, values] {
            return ImageBytes::jpeg(ChordPhotoPainter::render(*shared, values), 82);
        }));
    }
}

}  // namespace

QString chordPictureFolder()
{
    return QStringLiteral("libs/cpp/QMMusic/") + QLatin1String(QMMusic::ChordPicturesFolder);
}

QVector<PictureJob> chordPictures()
{
    QVector<PictureJob> jobs;
    for (const QMMusic::ChordInstrument& instrument : QMMusic::chordInstruments()) {
        if (!instrument.hasPictures)
            continue;
        if (instrument.isPiano())
            addPianoPictures(jobs, instrument);
        else
            addFrettedPictures(jobs, instrument);
    }
    return jobs;
}

QVector<PictureJob> allPictures()
{
    QVector<PictureJob> jobs = chordPictures();
    jobs += InterfacePictures::jobs();
    jobs += DesktopIcons::jobs();
    jobs += WidgetPictures::jobs();
    return jobs;
}

}  // namespace PictureCatalogue
