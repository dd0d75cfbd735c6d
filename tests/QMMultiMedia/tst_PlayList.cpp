/*
 * Checks AudioListPlayer, which plays a list of files through the shared AudioPlayer, and
 * PlayListModel, which shows such a list with the length of each file. The list player is one
 * object for the whole run, so each test starts by giving it a new list and several stop it at the
 * end. Tests of stepping use paths of missing files, which never reach an end and so never move
 * the list on by themselves. The model measures lengths in the background and emits
 * durationsKnown() once per finished batch, which the tests wait for.
 */
#include "ConnectionWarnings.h"
#include "SampleFiles.h"

#include <QMMultiMedia/AudioListPlayer.h>
#include <QMMultiMedia/AudioPlayer.h>
#include <QMMultiMedia/PlayListModel.h>

#include <TestMain.h>

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

using QMMultiMedia::AudioListPlayer;
using QMMultiMedia::AudioPlayer;
using QMMultiMedia::PlayListModel;

namespace {

constexpr int playbackTimeoutMs = 20000;

// Order and duplicates are kept, so the result can be compared directly with the list player's
// urls().
QList<QUrl> localUrls(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

}  // namespace

class PlayListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void listPlaysItsFilesInOrderThenStops();
    void stepsMoveWithinTheList_data();
    void stepsMoveWithinTheList();
    void appendingKeepsThePlayingFile();
    void coverOfTheCurrentFile();

    void modelShowsDurationsOnceKnown();
    void modelRolesAndHeaders();
    void modelEditsOnlyWithTheEditRole();
    void modelListsAFolder();

private:
    SampleFiles m_files;
};

void PlayListTest::initTestCase()
{
    ConnectionWarnings::watch();
    QVERIFY(m_files.isValid());
}

void PlayListTest::listPlaysItsFilesInOrderThenStops()
{
    // Sorting by name would give another order, so the test shows that files play in the order of
    // the list.
    const QStringList paths = {m_files.tone("3 third.wav", 100, 330), m_files.tone("1 first.wav", 100, 440),
                               m_files.tone("2 second.wav", 100, 550)};
    AudioListPlayer* list = AudioListPlayer::instance();
    QCOMPARE(AudioListPlayer::instance(), list);
    QStringList played;
    // The file name is read while the signal is being emitted, so the player must already hold the
    // new file by then. The lambda writes to a local of this test while the list player lives on,
    // hence the disconnect after the run.
    auto recordPlayed = connect(list, &AudioListPlayer::nextTriggered,
                                [&played] { played.append(AudioPlayer::instance()->fileName()); });
    QSignalSpy finished(list, SIGNAL(finished()));

    list->setList(localUrls(paths));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, playbackTimeoutMs);
    disconnect(recordPlayed);
    // Three entries also mean that setList() signals the first file, and that the return to index
    // 0 at the end gives no further nextTriggered().
    QCOMPARE(played, paths);
    QCOMPARE(list->currentIndex(), 0);
    QTest::qWait(200);  // nothing starts again by itself
    QCOMPARE(finished.count(), 1);
    QVERIFY(!list->isPlaying());
}

void PlayListTest::stepsMoveWithinTheList_data()
{
    // Files that never end keep the list where the steps put it.
    QTest::addColumn<QStringList>("actions");
    // Steps are indexes in the list a, b, c, b that the test sets up. The expected signal is that
    // of the last action only; an empty text means neither signal.
    QTest::addColumn<int>("expectedStep");
    QTest::addColumn<QString>("expectedSignal");
    QTest::newRow("previous on the first") << QStringList{"previous"} << 0 << "";
    QTest::newRow("next") << QStringList{"next"} << 1 << "next";
    // The index goes 1, 2, 3 and then stays at 3, so the fourth step gives no signal and does not
    // wrap round to the start.
    QTest::newRow("next on the last") << QStringList{"next", "next", "next", "next"} << 3 << "";
    QTest::newRow("previous") << QStringList{"next", "next", "previous"} << 1 << "previous";
    QTest::newRow("chosen file is the playing one") << QStringList{"choose a"} << 0 << "";
    QTest::newRow("chosen file twice ahead: the nearer") << QStringList{"choose b"} << 1 << "next";
    // The first choice moves from 0 to 1. The second finds the list already on a b, but the search
    // ahead of the current place comes first and leads to the other b at 3.
    QTest::newRow("chosen file ahead past the current") << QStringList{"choose b", "choose b"} << 3 << "next";
    // From 3 there is no a ahead, so the only match is behind at 0, which is reported as a step
    // back.
    QTest::newRow("chosen file behind") << QStringList{"next", "next", "next", "choose a"} << 0 << "previous";
    QTest::newRow("chosen file not in the list") << QStringList{"next", "choose z"} << 1 << "";
}

void PlayListTest::stepsMoveWithinTheList()
{
    QFETCH(QStringList, actions);
    QFETCH(int, expectedStep);
    QFETCH(QString, expectedSignal);

    const QUrl a = QUrl::fromLocalFile(m_files.missing("a.mp3"));
    const QUrl b = QUrl::fromLocalFile(m_files.missing("b.mp3"));
    const QUrl c = QUrl::fromLocalFile(m_files.missing("c.mp3"));
    const QUrl z = QUrl::fromLocalFile(m_files.missing("z.mp3"));
    AudioListPlayer* list = AudioListPlayer::instance();
    list->setList({a, b, c, b});
    QCOMPARE(AudioPlayer::instance()->fileName(), a.toLocalFile());

    // The spies are attached after setList(), so the signal for starting the first file is not
    // counted.
    QSignalSpy next(list, SIGNAL(nextTriggered()));
    QSignalSpy previous(list, SIGNAL(previousTriggered()));
    for (const QString& action : actions) {
        // Clearing before each action leaves only the signals of the last one for the checks after
        // the loop.
        next.clear();
        previous.clear();
        // For the "choose" actions the last letter selects the URL; a letter other than a or b
        // gives z, which is not in the list.
        if (action == "next")
            list->slotPlayNext();
        else if (action == "previous")
            list->slotPlayPrevious();
        else
            list->slotPlayFromList(action.endsWith('a') ? a : action.endsWith('b') ? b : z);
    }
    QCOMPARE(list->currentIndex(), expectedStep);
    QCOMPARE(list->currentListIndex(), expectedStep);
    QCOMPARE(list->currentUrl(), (QList<QUrl>{a, b, c, b}.at(expectedStep)));
    // The list index and the file held by the shared player must agree after each kind of step.
    QCOMPARE(AudioPlayer::instance()->fileName(), list->currentUrl().toLocalFile());
    QCOMPARE(next.count(), expectedSignal == "next" ? 1 : 0);
    QCOMPARE(previous.count(), expectedSignal == "previous" ? 1 : 0);
    list->stop();
}

void PlayListTest::appendingKeepsThePlayingFile()
{
    const QUrl first = QUrl::fromLocalFile(m_files.missing("first.mp3"));
    const QUrl second = QUrl::fromLocalFile(m_files.missing("second.mp3"));
    AudioListPlayer* list = AudioListPlayer::instance();
    list->setList({first});
    QSignalSpy changed(list, SIGNAL(listChanged()));
    QSignalSpy next(list, SIGNAL(nextTriggered()));

    // Appending nothing must not report a change, while appending one file reports exactly one and
    // does not restart or replace the current file.
    list->appendList({});
    QCOMPARE(changed.count(), 0);
    list->appendList({second});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(next.count(), 0);
    QCOMPARE(list->urls(), (QList<QUrl>{first, second}));
    QCOMPARE(list->indexAt(1), 1);
    QCOMPARE(list->currentUrl(), first);
    QCOMPARE(list->currentFileName(), QString("first.mp3"));
    QCOMPARE(AudioPlayer::instance()->fileName(), first.toLocalFile());

    list->setList({});  // an empty list changes nothing
    QCOMPARE(list->urls().size(), 2);
    list->stop();
}

void PlayListTest::coverOfTheCurrentFile()
{
    SampleFiles album;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    QVERIFY(picture.save(album.folder() + "/front.png"));
    // The song does not exist; its folder is enough, because the cover comes from front.png beside
    // it.
    const QUrl song = QUrl::fromLocalFile(album.missing("song.mp3"));
    AudioListPlayer* list = AudioListPlayer::instance();
    list->setList({song});
    QCOMPARE(list->currentCover().toImage().pixelColor(4, 4), QColor(10, 200, 30));
    list->stop();
}

void PlayListTest::modelShowsDurationsOnceKnown()
{
    const QStringList paths = {m_files.tone("short one.wav", 1200), m_files.missing("gone.wav"),
                               m_files.tone("minute.wav", 61500, 220)};
    PlayListModel model;
    QSignalSpy known(&model, SIGNAL(durationsKnown()));
    model.setFiles(paths);
    QCOMPARE(model.rowCount(), 3);
    // Right after setFiles() the lengths are still zero, because the event loop has not run and no
    // measurement has arrived.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(model.index(row).data(PlayListModel::DurationRole).toTime(), QTime(0, 0, 0));

    // One signal covers the whole batch of three, including the missing file, which must not hold
    // up the end of measuring.
    QTRY_COMPARE_WITH_TIMEOUT(known.count(), 1, playbackTimeoutMs);
    QVERIFY(!model.isMeasuring());
    // Lengths are cut to whole seconds and not rounded: 1200 ms gives 0:00:01 and 61500 ms gives
    // 0:01:01. The missing file stays at zero.
    QCOMPARE(model.index(0).data(PlayListModel::DurationRole).toTime(), QTime(0, 0, 1));
    QCOMPARE(model.index(1).data(PlayListModel::DurationRole).toTime(), QTime(0, 0, 0));
    QCOMPARE(model.index(2).data(PlayListModel::DurationRole).toTime(), QTime(0, 1, 1));

    // Appended rows are measured too; the rows before keep theirs.
    model.appendFiles({m_files.tone("two.wav", 2300)});
    QTRY_COMPARE_WITH_TIMEOUT(known.count(), 2, playbackTimeoutMs);
    QCOMPARE(model.index(3).data(PlayListModel::DurationRole).toTime(), QTime(0, 0, 2));
    QCOMPARE(model.index(2).data(PlayListModel::DurationRole).toTime(), QTime(0, 1, 1));

    // A new list while measuring: the old rows' lengths never land on the new rows.
    model.setFiles({m_files.tone("long.wav", 5000)});
    model.setFiles({m_files.missing("nothing.wav"), paths.first()});
    // The replaced list gives no signal of its own, so the count rises from 2 to 3 and not to 4.
    QTRY_COMPARE_WITH_TIMEOUT(known.count(), 3, playbackTimeoutMs);
    // A late result for long.wav would show here as five seconds. Row 0 is a missing file and has
    // to stay at zero.
    QCOMPARE(model.index(0).data(PlayListModel::DurationRole).toTime(), QTime(0, 0, 0));
    QCOMPARE(model.index(1).data(PlayListModel::DurationRole).toTime(), QTime(0, 0, 1));
}

void PlayListTest::modelRolesAndHeaders()
{
    const QString path = m_files.tone("named tone.wav", 50);
    PlayListModel model;
    model.setFiles({path});
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(Qt::DisplayRole).toString(), QString("named tone.wav"));
    QCOMPARE(row.data(Qt::EditRole).toString(), QString("named tone.wav"));
    QCOMPARE(row.data(Qt::UserRole + 1).toDateTime(), QFileInfo(path).lastModified());
    // The raw role numbers are used on purpose beside the named roles of other tests: they fix the
    // values that views rely on, with +3 for the path, +4 for the length and +2 giving nothing.
    QCOMPARE(row.data(Qt::UserRole + 3).toString(), path);
    QVERIFY(row.data(Qt::UserRole + 4).canConvert<QTime>());
    QVERIFY(!row.data(Qt::UserRole + 2).isValid());
    QVERIFY(!row.data(Qt::ToolTipRole).isValid());
    // The model has one row, so index(5) is invalid and must give no data.
    QVERIFY(!model.index(5).data(Qt::DisplayRole).isValid());

    // The horizontal title is the same fixed word for the section asked about, while the vertical
    // one is the section number as text.
    QCOMPARE(model.headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Number"));
    QCOMPARE(model.headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), QString("4"));
    QVERIFY(!model.headerData(4, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QVERIFY(model.flags(row).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.flags(QModelIndex()).testFlag(Qt::ItemIsEditable));

    QSignalSpy reset(&model, SIGNAL(modelReset()));
    model.appendFiles({});
    // A reset would make attached views drop their selection, so appending an empty list must not
    // cause one.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(model.rowCount(), 1);
}

void PlayListTest::modelEditsOnlyWithTheEditRole()
{
    PlayListModel model;
    model.setFiles({m_files.missing("old.wav"), m_files.missing("other.wav")});
    QSignalSpy changed(&model, SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)));

    // A wrong role or an invalid index is refused with false, and neither the stored path nor the
    // views are touched.
    QVERIFY(!model.setData(model.index(0), "/music/new.wav", Qt::DisplayRole));
    QVERIFY(!model.setData(QModelIndex(), "/music/new.wav", Qt::EditRole));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.index(0).data(PlayListModel::PathRole).toString(), m_files.missing("old.wav"));

    QVERIFY(model.setData(model.index(1), "/music/new.wav", Qt::EditRole));
    QCOMPARE(changed.count(), 1);
    // The changed range begins and ends at the same index, so views refresh just the edited row.
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(1));
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(1));
    // The edited value is taken as a full path, and the displayed name is its last part.
    QCOMPARE(model.index(1).data(PlayListModel::PathRole).toString(), QString("/music/new.wav"));
    QCOMPARE(model.index(1).data(Qt::DisplayRole).toString(), QString("new.wav"));
}

void PlayListTest::modelListsAFolder()
{
    SampleFiles folder;
    folder.tone("b.wav", 50);
    // Created after b.wav but expected before it, so the folder is listed by name.
    folder.tone("a.wav", 50);
    folder.empty("notes.txt");
    QVERIFY(QDir(folder.folder()).mkdir("c.wav"));  // a folder, not a file
    PlayListModel model;
    model.setFolder(QDir(folder.folder()), {"*.wav"});
    QCOMPARE(model.files(), (QStringList{folder.folder() + "/a.wav", folder.folder() + "/b.wav"}));

    AudioListPlayer* list = AudioListPlayer::instance();
    QSignalSpy finished(list, SIGNAL(finished()));
    list->setFolder(QDir(folder.folder()), {"*.wav"});
    // The list player and the model must pick the same files in the same order from one folder and
    // filter.
    QCOMPARE(list->urls(), localUrls(model.files()));
    // Waiting for the end also keeps the shared player from still playing when the run finishes.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, playbackTimeoutMs);
}

void PlayListTest::cleanupTestCase()
{
    // Runs after the other tests, so warnings collected during any of them are caught here.
    QCOMPARE(ConnectionWarnings::collected(), QStringList());
}

STRUMBRELLA_TEST_MAIN(PlayListTest)
#include "tst_PlayList.moc"
