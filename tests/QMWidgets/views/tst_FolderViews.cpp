// The folder tree and the icon view of a folder's pictures: listing, thumbnails, clicks, the
// context menu, the drag's data, drops, and listings that overlap or outlive their view.
#include <TestMain.h>

#include <QMWidgets/views/DirView.h>
#include <QMWidgets/views/IconView.h>
#include <QMWidgets/views/ListWidgetItem.h>

#include <QDir>
#include <QDrag>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>

// QDirModel is deprecated in Qt. Push and pop limit the silence to this one header, so other
// deprecated calls in the file still warn.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QDirModel>
QT_WARNING_POP

using QMWidgets::DirView;
using QMWidgets::IconView;
using QMWidgets::ListWidgetItem;

namespace {
// The drag test reads its data under this type and the drag-over test offers it as the one
// accepted format.
const QString DragFormat = QStringLiteral("image/x-puzzle-piece");

// A picture of the size, red on the left half and blue on the right.
bool writePicture(const QString& path, const QSize& size, const char* format = nullptr)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The painter is a temporary, so it is finished at the end of this statement and the image is
    // free to be saved. An 8 pixel wide picture gets columns 0 to 3 red and 4 to 7 blue.
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    // With a null format Qt chooses the encoder by the file suffix. A name without a suffix
    // therefore needs the format spelled out.
    return image.save(path, format);
}

// Gives a folder something that cannot be loaded as a picture. The file is closed when the local
// object goes, so its content is on disk once the caller continues.
bool writeText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("not a picture\n") > 0;
}

// Texts come in row order, so one comparison checks the number, the names and the sorting.
QStringList names(const IconView& view)
{
    QStringList texts;
    for (int row = 0; row < view.count(); ++row)
        texts << view.item(row)->text();
    return texts;
}

// The cast is unchecked. It holds for items that the icon view made itself, and must not be used
// on a plain QListWidgetItem.
QString filePathOf(QListWidgetItem* item)
{
    return static_cast<ListWidgetItem*>(item)->filePath();
}

// The view shown at a size that holds every item of the folder.
void showListing(IconView& view, const QString& folder)
{
    // The size is set and the view shown before listing, so that the item rectangles used for the
    // mouse come from a real layout.
    view.resize(400, 300);
    view.show();
    view.addItems(folder);
}

// The point is in viewport coordinates, which is why the tests send their mouse events to
// view.viewport() and not to the view.
QPoint centreOf(IconView& view, int row)
{
    return view.visualItemRect(view.item(row)).center();
}

// Chooses the menu's entry once the menu is open.
void chooseWhenMenuOpens(QObject* context, const QString& entry)
{
    // The click that opens the menu does not return until the menu closes, so the choice has to
    // come from a timer started beforehand. The context owns the timer.
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before clicking, so that another tick cannot choose a second time while the
        // click is being handled.
        poll->stop();
        for (QAction* action : menu->actions()) {
            // The action's rectangle is in menu coordinates, so the click goes to the menu itself.
            // The texts are compared with their "&" mnemonic.
            if (action->text() == entry)
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        }
    });
    poll->start(10);
}

// A mouse move with the left button held, as during a drag.
void dragMove(QWidget* viewport, const QPoint& position)
{
    // For a move, Qt expects no causing button and the held one in the button state. Without the
    // held button the view would see a mere hover and start no drag.
    QMouseEvent move(QEvent::MouseMove, position, viewport->mapToGlobal(position), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}
}  // namespace

// Each test lists folders below a fresh temporary one and then looks at the view's items or at its
// signals. Pictures are written to disk first, because a listing takes what is there at that
// moment. Several tests depend on addItems() handling events while it loads, which lets timers
// step in before it returns.
class TestFolderViews : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listingShowsLoadablePicturesByName_data();
    void listingShowsLoadablePicturesByName();
    void itemsCarryThumbnailLocationAndPath();
    void refreshListsTheFolderAgain();
    void clicksReportThePicture();
    void contextMenuActsOnTheItemCurrentBefore();
    void dragCarriesThePictureAndItsLocation();
    void onlyPuzzlePiecesMayBeDraggedOverAndNothingDrops_data();
    void onlyPuzzlePiecesMayBeDraggedOverAndNothingDrops();
    void newerListingStopsTheOlder();
    void viewClosedDuringListingIsLeftAlone();
    void itemBuiltFromAPlainItemHasNoPath();
    void treeReportsFoldersAndFiles_data();
    void treeReportsFoldersAndFiles();
    void nameColumnFollowsTheFrameWidth();

private:
    QString makeFolder(const QString& name);
    // A folder of small pictures with these names; empty when they cannot be written.
    QString folderOfPictures(const QString& name, const QStringList& pictures);

    // Held by pointer so that init() can replace it. Replacing it deletes the previous test's
    // folder with its contents.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestFolderViews::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
}

// Missing parents are created too, so "tree/inner" also makes "tree".
QString TestFolderViews::makeFolder(const QString& name)
{
    const QString path = m_root->filePath(name);
    QDir().mkpath(path);
    return path;
}

QString TestFolderViews::folderOfPictures(const QString& name, const QStringList& pictures)
{
    const QString folder = makeFolder(name);
    for (const QString& picture : pictures) {
        // QVERIFY cannot be used here, since it returns without a value. The empty string passes
        // the failure on, and callers verify that the result is not empty.
        if (!writePicture(folder + QLatin1Char('/') + picture, QSize(8, 8)))
            return QString();
    }
    return folder;
}

void TestFolderViews::listingShowsLoadablePicturesByName_data()
{
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("expected");
    // All three pictures hold loadable data, yet "readme" is left out: the suffix decides, and
    // "PNG" counts like "png".
    QTest::newRow("mixed folder") << QStringList{"b.PNG", "a.jpg", "readme"} << QStringList{"notes.txt"}
                                  << QStringList{"a", "b"};
    // The text stops at the first dot, not at the suffix: "photo.2014.jpg" becomes "photo".
    QTest::newRow("name up to the first dot") << QStringList{"photo.2014.jpg"} << QStringList{} << QStringList{"photo"};
    // Sorting by character code would put both capitals first and give A, C, b.
    QTest::newRow("order ignores case") << QStringList{"C.png", "b.png", "A.png"} << QStringList{}
                                        << QStringList{"A", "b", "C"};
    QTest::newRow("no pictures") << QStringList{} << QStringList{"list.txt"} << QStringList{};
}

void TestFolderViews::listingShowsLoadablePicturesByName()
{
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);
    const QString folder = makeFolder(QStringLiteral("listing"));
    // Every file is written as PNG whatever its name, because "readme" offers no suffix to choose
    // by. The ".jpg" files thus also show that a picture loads by its content.
    for (const QString& name : pictures)
        QVERIFY(writePicture(folder + QLatin1Char('/') + name, QSize(30, 20), "PNG"));
    for (const QString& name : texts)
        QVERIFY(writeText(folder + QLatin1Char('/') + name));
    IconView view(nullptr);
    view.addItems(folder);
    QCOMPARE(names(view), expected);
    // The second user role holds the item's place as column 0 and its row, so the third picture
    // carries (0, 2). The drag hands this point on.
    for (int row = 0; row < view.count(); ++row)
        QCOMPARE(view.item(row)->data(Qt::UserRole + 1).toPoint(), QPoint(0, row));

    // A folder that does not exist empties the view instead of leaving the earlier items.
    view.addItems(m_root->filePath(QStringLiteral("missing")));
    QCOMPARE(view.count(), 0);
}

void TestFolderViews::itemsCarryThumbnailLocationAndPath()
{
    const QString folder = makeFolder(QStringLiteral("pictures"));
    QVERIFY(writePicture(folder + QStringLiteral("/wide.png"), QSize(40, 20)));
    IconView view(nullptr);
    view.addItems(folder);
    QCOMPARE(view.count(), 1);
    QListWidgetItem* item = view.item(0);
    // The expected path goes through QFileInfo so that both sides are absolute and spelled the
    // same way.
    QCOMPARE(filePathOf(item), QFileInfo(folder + QStringLiteral("/wide.png")).absoluteFilePath());
    QCOMPARE(item->background().color(), QColor(Qt::darkGray));
    // Drop is absent from the flags, so an item can be dragged away but takes nothing dropped on
    // it.
    QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    QVERIFY(!item->icon().isNull());
    // The picture fitted into an 80 x 80 grey square: 80 x 40 in its middle.
    const QImage thumbnail = item->data(Qt::UserRole).value<QPixmap>().toImage();
    // The 40 x 20 picture is doubled to 80 x 40 and covers rows 20 to 59. Point (40, 5) lies in
    // the grey band above it, (10, 40) in the red half and (70, 40) in the blue half.
    QCOMPARE(thumbnail.size(), QSize(80, 80));
    QCOMPARE(thumbnail.pixelColor(40, 5), QColor(Qt::darkGray));
    QCOMPARE(thumbnail.pixelColor(10, 40), QColor(Qt::red));
    QCOMPARE(thumbnail.pixelColor(70, 40), QColor(Qt::blue));
    QCOMPARE(view.iconSize(), QSize(80, 80));
    QCOMPARE(view.viewMode(), QListView::IconMode);
}

void TestFolderViews::refreshListsTheFolderAgain()
{
    const QString folder = folderOfPictures(QStringLiteral("growing"), {"one.png"});
    QVERIFY(!folder.isEmpty());
    // Before a folder is chosen there is nothing to list, whatever the working folder holds.
    const QString working = folderOfPictures(QStringLiteral("working"), {"stray.png"});
    QVERIFY(!working.isEmpty());
    // The working folder belongs to the whole process. The counts are therefore only noted while
    // it is changed and compared after it is restored, since a failed comparison returns at once
    // and would leave later tests in the wrong place.
    const QString previousWorking = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working));
    IconView view(nullptr);
    view.refresh();
    const int listedBeforeChoosing = view.count();
    // To QDir an empty path means the working folder, so without special care this call would list
    // "stray.png".
    view.addItems(QString());
    const int listedForNoFolder = view.count();
    QVERIFY(QDir::setCurrent(previousWorking));
    QCOMPARE(listedBeforeChoosing, 0);
    QCOMPARE(listedForNoFolder, 0);
    view.addItems(folder);
    // Written after the listing: the view does not follow the folder by itself, and the new
    // picture appears only with refresh().
    QVERIFY(writePicture(folder + QStringLiteral("/two.png"), QSize(8, 8)));
    QCOMPARE(names(view), QStringList({"one"}));
    view.refresh();
    QCOMPARE(names(view), QStringList({"one", "two"}));
}

void TestFolderViews::clicksReportThePicture()
{
    const QString folder = folderOfPictures(QStringLiteral("clicks"), {"a.png", "b.png"});
    QVERIFY(!folder.isEmpty());
    IconView view(nullptr);
    showListing(view, folder);
    // The spies name the signals as text, so a changed signature shows up when the test runs, not
    // when it is compiled.
    QSignalSpy clicked(&view, SIGNAL(showItem(const QString&)));
    QSignalSpy doubleClicked(&view, SIGNAL(showViewerItem(const QString&)));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(view, 1));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), filePathOf(view.item(1)));
    // A double click: press, release, the double click and its release.
    const QPoint first = centreOf(view, 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, first);
    // The count rises from 1 to 2: the first press and release of the double click report the
    // picture once, and the second release adds nothing.
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.at(0).at(0).toString(), filePathOf(view.item(0)));

    // Called directly with no item, both slots must return without a signal.
    view.slotItemClicked(nullptr);
    view.slotItemDoubleClicked(nullptr);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(doubleClicked.count(), 1);
}

void TestFolderViews::contextMenuActsOnTheItemCurrentBefore()
{
    const QString folder = folderOfPictures(QStringLiteral("menu"), {"a.png", "b.png"});
    QVERIFY(!folder.isEmpty());
    IconView view(nullptr);
    showListing(view, folder);
    QSignalSpy separate(&view, SIGNAL(showInSeparateView(const QString&)));
    QMenu* menu = view.findChild<QMenu*>();
    QVERIFY(menu);
    // Qt keeps the opacity in steps of 1/255, so an opacity of 0.6 reads back as 153 / 255.
    QCOMPARE(menu->windowOpacity(), 153 / 255.0);

    // Without a current item the menu's action has nothing to act on and must stay silent.
    view.setCurrentItem(nullptr);
    view.slotSeparateView();
    QCOMPARE(separate.count(), 0);

    // Row 0 is current while the right click lands on row 1. The signal must carry row 0's path
    // although row 1 is current afterwards, so the two rows must differ.
    view.setCurrentRow(0);
    // The helper has to be armed before the click, which blocks for as long as the menu is open.
    chooseWhenMenuOpens(this, QStringLiteral("&Open In Separate View"));
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, centreOf(view, 1));
    QCOMPARE(separate.count(), 1);
    QCOMPARE(separate.at(0).at(0).toString(), filePathOf(view.item(0)));
    QCOMPARE(view.currentRow(), 1);

    // This entry closes the menu without a signal, so the count stays at 1.
    chooseWhenMenuOpens(this, QStringLiteral("&Empty2"));
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, centreOf(view, 0));
    QCOMPARE(separate.count(), 1);
}

void TestFolderViews::dragCarriesThePictureAndItsLocation()
{
    const QString folder = folderOfPictures(QStringLiteral("drag"), {"a.png", "b.png"});
    QVERIFY(!folder.isEmpty());
    IconView view(nullptr);
    showListing(view, folder);

    // The second item is dragged because its location (0, 1) differs from a default QPoint, so a
    // location that was never written would be noticed.
    const QPoint start = centreOf(view, 1);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // A Qt item view needs two moves: the first puts it into its dragging state, and the second,
    // beyond the start distance, begins the drag.
    dragMove(view.viewport(), start + QPoint(2, 0));
    dragMove(view.viewport(), start + QPoint(QApplication::startDragDistance() + 10, 0));
    // This platform ends every drag at once, without a drop; the drag object is freed later.
    auto* drag = view.findChild<QDrag*>();
    QVERIFY(drag);
    QVERIFY(drag->mimeData()->formats().contains(DragFormat));
    QByteArray bytes = drag->mimeData()->data(DragFormat);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QPixmap picture;
    QPoint location;
    // The values are read in the order in which they were written, picture first. The end-of-data
    // check below catches an added field.
    stream >> picture >> location;
    QCOMPARE(stream.status(), QDataStream::Ok);
    QVERIFY(stream.atEnd());
    QCOMPARE(location, QPoint(0, 1));
    QCOMPARE(picture.toImage(), view.item(1)->data(Qt::UserRole).value<QPixmap>().toImage());
    QCOMPARE(drag->pixmap().size(), QSize(80, 80));
    // The hot spot is the middle of the 80 x 80 pixmap, so the cursor holds the picture by its
    // centre.
    QCOMPARE(drag->hotSpot(), QPoint(40, 40));
    QCOMPARE(drag->supportedActions(), Qt::MoveAction);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // A drag that did not end as a move keeps the item.
    QCOMPARE(names(view), QStringList({"a", "b"}));
}

void TestFolderViews::onlyPuzzlePiecesMayBeDraggedOverAndNothingDrops_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("puzzle piece") << DragFormat << true;
    QTest::newRow("picture") << "image/png" << false;
    QTest::newRow("text") << "text/plain" << false;
}

void TestFolderViews::onlyPuzzlePiecesMayBeDraggedOverAndNothingDrops()
{
    QFETCH(QString, format);
    QFETCH(bool, accepted);
    IconView view(nullptr);
    view.resize(200, 200);
    view.show();
    QMimeData data;
    data.setData(format, QByteArray("x"));
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(50, 50), offered, &data, Qt::LeftButton, Qt::NoModifier);
    // The flag is set to the opposite of what the accepted row expects, so the view must accept by
    // itself. For the drop further down it starts as true, and the view must clear it.
    enter.setAccepted(false);
    QApplication::sendEvent(view.viewport(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    if (!accepted)
        return;
    // Copy and move are both offered, and the view has to pick move on its own.
    QCOMPARE(enter.dropAction(), Qt::MoveAction);

    QDragMoveEvent move(QPoint(60, 60), offered, &data, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(false);
    QApplication::sendEvent(view.viewport(), &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(move.dropAction(), Qt::MoveAction);

    QDropEvent drop(QPointF(60, 60), offered, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(true);
    QApplication::sendEvent(view.viewport(), &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(view.count(), 0);
}

void TestFolderViews::newerListingStopsTheOlder()
{
    const QString older = folderOfPictures(QStringLiteral("older"), {"o1.png", "o2.png", "o3.png", "o4.png", "o5.png"});
    const QString newer = folderOfPictures(QStringLiteral("newer"), {"n1.png", "n2.png"});
    QVERIFY(!older.isEmpty() && !newer.isEmpty());
    IconView view(nullptr);
    // The user picks another folder while the first one still loads.
    QTimer::singleShot(0, &view, [&view, newer] { view.addItems(newer); });
    view.addItems(older);
    QCOMPARE(names(view), QStringList({"n1", "n2"}));
    // The remembered folder must be the newer one as well, or refresh() would bring the older
    // pictures back.
    view.refresh();
    QCOMPARE(names(view), QStringList({"n1", "n2"}));
}

void TestFolderViews::viewClosedDuringListingIsLeftAlone()
{
    const QString folder = folderOfPictures(QStringLiteral("closing"), {"a.png", "b.png", "c.png"});
    QVERIFY(!folder.isEmpty());
    // The guarded pointer turns null when the view is deleted, which the last check uses.
    QPointer<IconView> view = new IconView(nullptr);
    // The timer's context is the test object, not the view it deletes. Deletion happens while
    // addItems() is still on the stack, so that method must not touch the view again after
    // handling events.
    QTimer::singleShot(0, this, [view] { delete view.data(); });
    view->addItems(folder);
    // Null here proves that the deletion came during the listing, and not that the call simply ran
    // to its end.
    QVERIFY(view.isNull());
}

void TestFolderViews::itemBuiltFromAPlainItemHasNoPath()
{
    QListWidgetItem original(QStringLiteral("name"));
    original.setData(Qt::UserRole + 1, QPoint(0, 3));
    // A plain item has text and data to copy but no path, so the path starts empty. Copying a
    // ListWidgetItem, as below, takes the path along.
    const ListWidgetItem copy(original);
    QCOMPARE(copy.text(), QStringLiteral("name"));
    QCOMPARE(copy.data(Qt::UserRole + 1).toPoint(), QPoint(0, 3));
    QCOMPARE(copy.filePath(), QString());

    ListWidgetItem withPath(QStringLiteral("other"));
    withPath.setFilePath(QStringLiteral("/pictures/other.png"));
    QCOMPARE(ListWidgetItem(withPath).filePath(), QStringLiteral("/pictures/other.png"));
}

void TestFolderViews::treeReportsFoldersAndFiles_data()
{
    QTest::addColumn<bool>("clickFolder");
    QTest::newRow("folder") << true;
    QTest::newRow("file") << false;
}

void TestFolderViews::treeReportsFoldersAndFiles()
{
    QFETCH(bool, clickFolder);
    const QString folder = makeFolder(QStringLiteral("tree/inner"));
    const QString file = m_root->filePath(QStringLiteral("tree/file.txt"));
    QVERIFY(writeText(file));
    DirView view(nullptr);
    view.resize(300, 500);
    view.show();
    QSignalSpy content(&view, SIGNAL(showContent(const QString&)));
    QSignalSpy item(&view, SIGNAL(showItem(const QString&)));

    auto* tree = view.findChild<QTreeView*>();
    // Using the deprecated class warns again here, outside the pair around the include.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    auto* model = qobject_cast<QDirModel*>(tree->model());
    QVERIFY(model);
    const QModelIndex target = model->index(clickFolder ? folder : file);
    QT_WARNING_POP
    QVERIFY(target.isValid());
    // Scrolling also expands the collapsed parents. Without it the row would have no rectangle to
    // click on.
    tree->scrollTo(target);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(target).center());

    // The two references name the signal expected for this row and the one that must stay silent,
    // so the checks are written once.
    QSignalSpy& reported = clickFolder ? content : item;
    QSignalSpy& silent = clickFolder ? item : content;
    QCOMPARE(reported.count(), 1);
    // The paths are compared in canonical form, because the temporary folder may be reached
    // through a symbolic link.
    QCOMPARE(QFileInfo(reported.at(0).at(0).toString()).canonicalFilePath(),
             QFileInfo(clickFolder ? folder : file).canonicalFilePath());
    QCOMPARE(silent.count(), 0);

    // An invalid index adds no signal, so the total over both spies stays at the one from the
    // click.
    view.slotTreeViewClicked(QModelIndex());
    QCOMPARE(content.count() + item.count(), 1);
}

void TestFolderViews::nameColumnFollowsTheFrameWidth()
{
    DirView view(nullptr);
    view.show();
    QVERIFY(view.minimumSize() == QSize(180, 100));
    auto* tree = view.findChild<QTreeView*>();
    // Only column 0, the name, remains visible, so it can take the whole width.
    for (int column = 1; column <= 3; ++column)
        QVERIFY(tree->isColumnHidden(column));
    // Both sizes used here are above the 180 x 100 minimum and so are taken as asked. First
    // growing and then shrinking shows that the column follows in both directions.
    view.resize(420, 300);
    QCOMPARE(tree->size(), QSize(420, 300));
    QCOMPARE(tree->header()->sectionSize(0), 420);
    view.resize(250, 200);
    QCOMPARE(tree->header()->sectionSize(0), 250);
}

STRUMBRELLA_TEST_MAIN(TestFolderViews)
#include "tst_FolderViews.moc"
