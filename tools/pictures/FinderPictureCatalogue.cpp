#include "FinderPictureCatalogue.h"

#include "FinderSidePictures.h"
#include "FingerboardPainter.h"
#include "ImageBytes.h"
#include "KeyboardBoardPainter.h"

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace FinderPictureCatalogue {

namespace {

using QMMusic::FingerboardLayout;

constexpr int BoardQuality = 88;

PictureJob job(const QString& name, std::function<QByteArray()> render)
{
    PictureJob picture;
    picture.fileName = name;
    picture.aliases = QStringList(name);
    picture.render = std::move(render);
    return picture;
}

// The side pictures' names: "uku" stands for the ukulele, and the piano's are PNG.
QString sidePrefix(const QString& boardName)
{
    return boardName == QLatin1String("Ukulele") ? QStringLiteral("uku") : boardName.toLower();
}

void addSidePictures(QVector<PictureJob>& jobs, const QString& boardName, std::function<QImage()> board)
{
    const bool piano = boardName == QLatin1String("Piano");
    const QString suffix = piano ? QStringLiteral(".png") : QStringLiteral(".jpg");
    const auto bytes = [piano](const QImage& image) {
        return piano ? ImageBytes::png(image) : ImageBytes::jpeg(image);
    };
    const QString instrument = boardName.toLower();
    jobs.append(job(sidePrefix(boardName) + QStringLiteral("left") + suffix,
                    [=] { return bytes(FinderSidePictures::left(instrument)); }));
    jobs.append(job(sidePrefix(boardName) + QStringLiteral("right") + suffix,
                    [=] { return bytes(FinderSidePictures::right(board(), piano)); }));
}

void addFingerboard(QVector<PictureJob>& jobs, const FingerboardLayout& layout)
{
    const FingerboardLayout* board = &layout;  // the tables live for the whole run
    const auto render = [board] { return FingerboardPainter::board(*board); };
    jobs.append(
        job(layout.name + QStringLiteral("_0@2x.jpg"), [render] { return ImageBytes::jpeg(render(), BoardQuality); }));
    for (int note : layout.notes) {
        const QString sample = QMMusic::sampleFormOf(QMMusic::displayNoteName(note));
        jobs.append(job(layout.name + QStringLiteral("_") + sample + QStringLiteral("@2x.png"),
                        [board, note] { return ImageBytes::png(FingerboardPainter::highlight(*board, note)); }));
    }
    addSidePictures(jobs, layout.name, render);
}

void addKeyboard(QVector<PictureJob>& jobs)
{
    jobs.append(job(QStringLiteral("Piano_0@2x.jpg"),
                    [] { return ImageBytes::jpeg(KeyboardBoardPainter::keyboard(), BoardQuality); }));
    for (int key = 1; key <= QMMusic::PianoKeyCount; ++key) {
        jobs.append(job(QStringLiteral("Piano_%1.png").arg(key),
                        [key] { return ImageBytes::png(KeyboardBoardPainter::keyHighlight(key)); }));
    }
    addSidePictures(jobs, QStringLiteral("Piano"), [] { return KeyboardBoardPainter::keyboard(); });
}

}  // namespace

QVector<PictureJob> jobs()
{
    QVector<PictureJob> all;
    addKeyboard(all);
    for (const FingerboardLayout& layout : QMMusic::fingerboardLayouts())
        addFingerboard(all, layout);
    return all;
}

}  // namespace FinderPictureCatalogue
