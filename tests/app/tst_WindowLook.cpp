// The styled program window as a musician sees it: menu buttons that give up their hover look
// when their menu closes elsewhere, a menu mark only where one is meant, key names and octave
// marks on the piano pictures large enough to read in the default window, every chord's key names
// apart from one another and over their own keys at the smallest and a large window size, the
// tablature's chord name clear of the numbers below it at every window size, chord tabs side by
// side, slide numbers that read with the current one standing out, and a notes trainer's report
// that reads.
#include "ColourContrast.h"
#include "DrawnTexts.h"
#include "MainPage.h"
#include "StyleSheet.h"
#include "TestMain.h"

#include <QMMusic/chords/ChordStandardView.h>
#include <QMMusic/chords/ChordTabView.h>
#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/ChordView.h>
#include <QMMusic/chords/ChordsButtonsPanel.h>
#include <QMMusic/chords/ChordsMainPage.h>
#include <QMMusic/chords/PianoKeyboardLayout.h>
#include <QMMusic/finders/NotesLernReportDialog.h>
#include <QMMusic/transposer/ChordsTabBar.h>
#include <QMMusic/transposer/Transposer.h>
#include <QMWidgets/application/App.h>
#include <QMWidgets/help/HelpDialog.h>
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QCoreApplication>
#include <QCursor>
#include <QAction>
#include <QButtonGroup>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

using TestSupport::contrast;

namespace {

QMWidgets::App* app()
{
    return QMWidgets::App::instance();
}

QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Shows the window at the size given; QSize(1, 1) asks for less than it takes, so it stays at its
// smallest (400 x 600). A window being shown is fitted onto the offscreen desktop (800 x 600);
// once shown it takes a larger size as well.
bool showAtSize(MainPage& window, const QSize& size)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.resize(size);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return size == QSize(1, 1) || window.size() == size;
}

QMMusic::ChordsMainPage* currentPage(MainPage& window)
{
    return qobject_cast<QMMusic::ChordsMainPage*>(window.findChild<QStackedWidget*>()->currentWidget());
}

// A menu-bar button by object name, or a transposer button by its text.
QPushButton* buttonOf(QMMusic::ChordsMainPage* page, const QString& name)
{
    if (auto* button = page->menuBar()->findChild<QPushButton*>(name))
        return button;
    for (auto* button : page->findChild<QMMusic::Transposer*>()->findChildren<QPushButton*>()) {
        if (button->text() == name)
            return button;
    }
    return nullptr;
}

QRgb meanOf(const QImage& image, const QVector<QPoint>& points)
{
    qint64 r = 0, g = 0, b = 0;
    for (const QPoint& point : points) {
        const QRgb pixel = image.pixel(point);
        r += qRed(pixel);
        g += qGreen(pixel);
        b += qBlue(pixel);
    }
    const int n = std::max(1, points.size());
    return qRgb(int(r / n), int(g / n), int(b / n));
}

QVector<QPoint> differingPixels(const QImage& a, const QImage& b)
{
    QVector<QPoint> points;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                points.append(QPoint(x, y));
        }
    }
    return points;
}

// The weakest contrast between a text's colour and the ground behind any of its pixels, from
// pictures with and without the text. Its colour shows where a glyph is drawn in full, which is
// where the two pictures differ most.
double weakestTextContrast(const QImage& withText, const QImage& blank, const QVector<QPoint>& ink)
{
    QRgb textColour = 0;
    double strongest = 0.0;
    for (const QPoint& point : ink) {
        const double ratio = contrast(withText.pixel(point), blank.pixel(point));
        if (ratio > strongest) {
            strongest = ratio;
            textColour = withText.pixel(point);
        }
    }
    double weakest = strongest;
    for (const QPoint& point : ink)
        weakest = std::min(weakest, contrast(textColour, blank.pixel(point)));
    return weakest;
}

QRect boundsOf(const QVector<QPoint>& points)
{
    QRect bounds;
    for (const QPoint& point : points)
        bounds |= QRect(point, QSize(1, 1));
    return bounds;
}

// The bounding boxes of the 8-connected groups of pixels inside the area that pass the test.
QVector<QRect> inkGroups(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& isInk)
{
    QVector<QRect> groups;
    QVector<bool> seen(image.width() * image.height(), false);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (seen[y * image.width() + x] || !isInk(image.pixel(x, y)))
                continue;
            QRect bounds;
            int count = 0;
            QVector<QPoint> stack{QPoint(x, y)};
            seen[y * image.width() + x] = true;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                bounds |= QRect(p, QSize(1, 1));
                ++count;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q(p.x() + dx, p.y() + dy);
                        if (!area.contains(q) || seen[q.y() * image.width() + q.x()] || !isInk(image.pixel(q)))
                            continue;
                        seen[q.y() * image.width() + q.x()] = true;
                        stack.append(q);
                    }
                }
            }
            if (count >= 6)
                groups.append(bounds);
        }
    }
    return groups;
}

// Runs of columns in the area inked in the key names' dark blue (not the grey of the lines
// between the keys), split where at least six blank columns lie between them: twice the widest
// space between two letters of a name at the sizes the views draw.
int wordsIn(const QImage& image, const QRect& area)
{
    const int wordSpace = 6;
    int words = 0;
    int blank = wordSpace;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool ink = false;
        for (int y = area.top(); y <= area.bottom() && !ink; ++y) {
            const QRgb pixel = image.pixel(x, y);
            ink = qGray(pixel) < 130 && qBlue(pixel) - qRed(pixel) > 40;
        }
        if (ink && blank >= wordSpace)
            ++words;
        blank = ink ? 0 : blank + 1;
    }
    return words;
}

QString heights(const QVector<QRect>& groups)
{
    QStringList texts;
    for (const QRect& group : groups)
        texts.append(QStringLiteral("%1x%2").arg(group.width()).arg(group.height()));
    return texts.join(QLatin1Char(' '));
}

// Where a keyboard picture lands in its view: fitted and centred.
QRect pictureRect(QWidget* view, const QString& pictureName)
{
    const QSize picture = QPixmap(QStringLiteral(":/libs/cpp/QMMusic/") + QLatin1String(QMMusic::ChordPicturesFolder)
                                  + pictureName)
                              .size();
    const QSize fitted = picture.scaled(view->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((view->width() - fitted.width()) / 2, (view->height() - fitted.height()) / 2), fitted);
}

// Where the keyboard's left and right ends lie in the view, for the picture drawn where given.
QPair<double, double> keyboardEnds(const QRect& picture)
{
    namespace Layout = QMMusic::PianoKeyboardLayout;
    const double scale = picture.width() / double(Layout::Width);
    const QRectF keys = Layout::keysArea(true);
    return {picture.left() + keys.left() * scale, picture.left() + keys.right() * scale};
}

// Where the pressed keys lie across the tablature's picture, left to right: fourteen white keys
// side by side over the keyboard, each black key a little over half as wide and centred on the
// joint of the two white keys it stands between.
QVector<QPair<double, double>> pressedKeySpans(const QRect& picture, const QVector<int>& flags)
{
    const QPair<double, double> ends = keyboardEnds(picture);
    const double white = (ends.second - ends.first) / 14;
    const QVector<int> blackPitchClasses = {1, 3, 6, 8, 10};
    QVector<QPair<double, double>> spans;
    int whiteKeysBefore = 0;
    for (int key = 0; key < flags.size(); ++key) {
        const bool black = blackPitchClasses.contains(key % 12);
        const double centre = ends.first + (black ? whiteKeysBefore : whiteKeysBefore + 0.5) * white;
        const double halfWidth = black ? 0.29 * white : 0.5 * white;
        if (flags.at(key) == 0)
            spans.append({centre - halfWidth, centre + halfWidth});
        whiteKeysBefore += black ? 0 : 1;
    }
    return spans;
}

// How far apart two boxes stand: along whichever axis they are further apart; negative where
// they overlap.
double distanceBetween(const QRectF& a, const QRectF& b)
{
    const double across = std::max(b.left() - a.right(), a.left() - b.right());
    const double down = std::max(b.top() - a.bottom(), a.top() - b.bottom());
    return std::max(across, down);
}

// Where a name stands for its neighbours: across its advance, from its letters' top to their
// foot (key names have no letters that hang below the line, so names in two rows may come
// closer than the lines they are written on).
QRectF nameBox(const TestSupport::DrawnText& name)
{
    return QRectF(name.box.left(), name.ink.top(), name.box.width(), name.ink.height());
}

// A name stands over its key when its middle stands over the middle half of the key: a middle
// near the edge between two keys reads as much as the neighbour's name as its own. A name at
// either end of the keyboard is no exception; it may reach beyond the picture instead.
bool standsOver(const QRectF& name, const QPair<double, double>& key)
{
    const double middle = name.center().x();
    const double quarter = (key.second - key.first) / 4;
    return middle >= key.first + quarter - 0.5 && middle <= key.second - quarter + 0.5;
}

// What is wrong with the key names the tablature view draws for its chord: a name outside the
// view, a name not over its own key, two names closer than 2 pixels. Empty when nothing is.
QStringList keyNameFaults(QMMusic::ChordTabView* tab)
{
    QVector<TestSupport::DrawnText> names = TestSupport::drawnTexts(tab);
    const auto aboveTheKeys = [tab](const TestSupport::DrawnText& text) { return text.box.top() < tab->height() / 2; };
    names.erase(std::remove_if(names.begin(), names.end(), aboveTheKeys), names.end());
    std::sort(names.begin(), names.end(), [](const TestSupport::DrawnText& a, const TestSupport::DrawnText& b) {
        return a.box.center().x() < b.box.center().x();
    });
    const QVector<int> flags = tab->chordValues();
    const QRect picture = tab->keyboardPictureRect();
    const auto keys = pressedKeySpans(picture, flags);
    const QString chord = tab->chordName() + QStringLiteral(": ");
    if (names.size() != keys.size())
        return {chord + QStringLiteral("%1 names for %2 keys").arg(names.size()).arg(keys.size())};
    QStringList faults;
    for (int i = 0; i < names.size(); ++i) {
        const TestSupport::DrawnText& name = names.at(i);
        if (!QRectF(tab->rect()).contains(name.box))
            faults += chord + name.text + QStringLiteral(" leaves the view");
        if (!standsOver(name.box, keys.at(i)))
            faults += chord + name.text
                + QStringLiteral(" from %1 to %2, its key from %3 to %4")
                      .arg(name.box.left())
                      .arg(name.box.right())
                      .arg(keys.at(i).first)
                      .arg(keys.at(i).second);
        for (int j = i + 1; j < names.size(); ++j) {
            if (distanceBetween(nameBox(name), nameBox(names.at(j))) < 2)
                faults += chord + name.text + QStringLiteral(" touches ") + names.at(j).text;
        }
    }
    return faults;
}

}  // namespace

class TestWindowLook : public QObject
{
    Q_OBJECT

private:
    // Shows the window with one chord in the strip (so that Transpose is enabled) and returns the
    // named button of the page in front; null when the window does not come up.
    static QPushButton* showWithAChord(MainPage& window, const QString& button)
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        QMMusic::ChordsMainPage* page = currentPage(window);
        page->findChild<QMMusic::Transposer*>()->slotAddChord();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // the strip grew a row of tabs
        return buttonOf(page, button);
    }

    // Opens the button's menu with a click and closes it with Escape after the pointer moved to
    // the given point, as a user who opens a menu, moves away and lets it go.
    static void openAndLetGo(QPushButton* button, const QPoint& pointerAtClose)
    {
        QObject guard;
        QTimer poll;
        bool closed = false;
        connect(&poll, &QTimer::timeout, &guard, [&] {
            QMenu* menu = button->menu();
            if (!menu || !menu->isVisible())
                return;
            poll.stop();
            QCursor::setPos(pointerAtClose);
            QTest::keyClick(menu, Qt::Key_Escape);
            closed = true;
        });
        poll.start(20);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(closed);
    }

private slots:
    void initTestCase()
    {
        app()->setLibraryResourcesPath(QStringLiteral("libs/cpp/QMMusic/"));
        applyStyleSheet();
    }

    void init()
    {
        app()->settings()->clear();
        app()->setSetting(QStringLiteral("NeverShowItAgain"), true);
        QCursor::setPos(QPoint(5000, 5000));
    }

    void hoverFollowsThePointerWhenTheMenuCloses_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("pointerStays");
        for (const char* button : {"MoreButton", "AppButton", "Transpose", "Favorites"}) {
            QTest::addRow("%s, pointer gone", button) << button << false;
            QTest::addRow("%s, pointer stays", button) << button << true;
        }
    }

    void hoverFollowsThePointerWhenTheMenuCloses()
    {
        QFETCH(QString, button);
        QFETCH(bool, pointerStays);
        MainPage window(nullptr);
        QPushButton* target = showWithAChord(window, button);
        QVERIFY(target);
        QMMusic::ChordsMainPage* page = currentPage(window);
        const QImage normal = grabbed(target);

        const QPoint onButton = target->mapToGlobal(target->rect().center());
        QCursor::setPos(onButton);
        QTRY_VERIFY(target->underMouse());
        const QImage hovered = grabbed(target);

        const QWidget* elsewhere = page->findChild<QWidget*>(QStringLiteral("ChordsButtonsPanel"));
        openAndLetGo(target, pointerStays ? onButton : elsewhere->mapToGlobal(elsewhere->rect().center()));

        QTRY_COMPARE(target->underMouse(), pointerStays);
        QCOMPARE(grabbed(target), pointerStays ? hovered : normal);
    }

    // The bar's More and menu buttons carry their own arrow or menu glyph; the strip's text
    // buttons show a small mark under their words. A mark is seen by taking the menu away.
    void menuMarkOnlyWhereMeant_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("marked");
        QTest::newRow("More") << "MoreButton" << false;
        QTest::newRow("application menu") << "AppButton" << false;
        QTest::newRow("Transpose") << "Transpose" << true;
        QTest::newRow("Favorites") << "Favorites" << true;
    }

    void menuMarkOnlyWhereMeant()
    {
        QFETCH(QString, button);
        QFETCH(bool, marked);
        MainPage window(nullptr);
        QPushButton* target = showWithAChord(window, button);
        QVERIFY(target);

        const QImage withMenu = grabbed(target);
        QMenu* menu = target->menu();
        target->setMenu(nullptr);
        const QImage withoutMenu = grabbed(target);
        target->setMenu(menu);

        QVector<QPoint> mark = differingPixels(withMenu, withoutMenu);
        if (!marked) {
            QVERIFY2(mark.isEmpty(), qPrintable(QStringLiteral("%1 pixels").arg(mark.size())));
            return;
        }
        // The words move aside a little for the mark; the mark itself lies under them.
        const int underWords = target->height() * 3 / 4;
        mark.erase(std::remove_if(mark.begin(), mark.end(), [&](const QPoint& p) { return p.y() < underWords; }),
                   mark.end());
        const QRect bounds = boundsOf(mark);
        QVERIFY2(bounds.width() >= 7 && bounds.height() >= 4,
                 qPrintable(QStringLiteral("%1x%2").arg(bounds.width()).arg(bounds.height())));
        // Inside the button's frame, under the words, and plain to see on the face.
        QVERIFY(target->rect().adjusted(2, 2, -2, -2).contains(bounds));
        QVERIFY(contrast(meanOf(withMenu, mark), meanOf(withoutMenu, mark)) >= 3.0);
    }

    // A chord sequence reads as one row: the tabs stand side by side at their styled width,
    // centred in the strip, and each tab's face fills the whole slot that takes its clicks.
    void chordTabsStandSideBySide_data()
    {
        QTest::addColumn<int>("chords");
        QTest::newRow("one") << 1;
        QTest::newRow("four") << 4;
        QTest::newRow("seven") << 7;
    }

    void chordTabsStandSideBySide()
    {
        QFETCH(int, chords);
        MainPage window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMMusic::ChordsMainPage* page = currentPage(window);
        QStringList sequence;
        for (int i = 0; i < chords; ++i)
            sequence.append(QStringLiteral("C\nm7"));
        page->setChords(sequence);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto* bar = page->findChild<QMMusic::ChordsTabBar*>();
        QVERIFY(bar);

        const QImage strip = grabbed(bar);
        QRect row;
        for (int i = 0; i < chords; ++i) {
            const QRect tab = bar->tabRect(i);
            QCOMPARE(tab.width(), 55);
            if (i > 0)
                QCOMPARE(tab.left(), bar->tabRect(i - 1).right() + 1);
            row |= tab;
            // The face's shading runs top to bottom only, so both ends of the slot show the same
            // colour; a face drawn at one end leaves the strip's texture at the other.
            const int y = tab.center().y();
            QCOMPARE(strip.pixel(tab.right() - 2, y), strip.pixel(tab.left() + 2, y));
        }
        QVERIFY2(qAbs(row.center().x() - bar->rect().center().x()) <= 1,
                 qPrintable(QStringLiteral("row %1..%2 in %3").arg(row.left()).arg(row.right()).arg(bar->width())));
    }

    // With chords in the strip below, the views are shorter and the pictures smaller.
    void pianoNamesReadInTheDefaultWindow_data()
    {
        QTest::addColumn<QString>("chord");
        QTest::addColumn<int>("names");
        QTest::addColumn<bool>("sequence");
        for (const bool sequence : {false, true}) {
            const char* strip = sequence ? "with a sequence" : "empty strip";
            QTest::addRow("C, %s", strip) << "C" << 3 << sequence;
            QTest::addRow("A, %s", strip) << "A" << 3 << sequence;
            QTest::addRow("F # m, %s", strip) << "F #m" << 3 << sequence;
            QTest::addRow("D b 9, %s", strip) << "D b9" << 5 << sequence;
            QTest::addRow("A b m6, %s", strip) << "A bm6" << 4 << sequence;
            QTest::addRow("G # sus4, %s", strip) << "G #sus4" << 3 << sequence;
            QTest::addRow("E b m7, %s", strip) << "E bm7" << 4 << sequence;
        }
    }

    void pianoNamesReadInTheDefaultWindow()
    {
        QFETCH(QString, chord);
        QFETCH(int, names);
        QFETCH(bool, sequence);
        MainPage window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(620, 620));
        QMMusic::ChordsMainPage* page = currentPage(window);
        if (sequence)
            page->setChords({QStringLiteral("C\n"), QStringLiteral("G\n7")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        page->setChord(chord);
        auto* chordView = page->findChild<QMMusic::ChordView*>();
        auto* panel = page->findChild<QMMusic::ChordsButtonsPanel*>();
        const QVector<int> flags =
            QMMusic::chordInstrument(QStringLiteral("piano"))->chords.at(panel->chordIndex(chord));

        // The names stand in the row under the keys, the lowest fifth of the picture.
        const QImage tab = grabbed(chordView->tabView());
        const QRect tabPicture = chordView->tabView()->keyboardPictureRect();
        const QRect nameRow = QRect(tabPicture.left(), tabPicture.top() + tabPicture.height() * 81 / 100,
                                    tabPicture.width(), tabPicture.height() * 19 / 100)
                                  .intersected(tab.rect());
        const QVector<QRect> letters = inkGroups(tab, nameRow, [](QRgb p) { return qGray(p) < 130; });
        QVERIFY2(letters.size() >= names, qPrintable(heights(letters)));
        for (const QRect& letter : letters)
            QVERIFY2(letter.height() >= 11, qPrintable(heights(letters)));
        // One name per pressed key, each standing apart from its neighbours as words do, so two
        // black keys a tone apart never run together as "DbEb"; where one row cannot hold them,
        // every second name stands on the white keys' lower ends, below the black keys.
        const double scale = tabPicture.width() / double(QMMusic::PianoKeyboardLayout::Width);
        const QRectF keyEnds = QMMusic::PianoKeyboardLayout::whiteKeyEnds();
        const QRect keyEndsRow = QRect(tabPicture.left(), tabPicture.top() + int(std::ceil(keyEnds.top() * scale)) + 1,
                                       tabPicture.width(), int(keyEnds.height() * scale) - 2)
                                     .intersected(tab.rect());
        const int pressedKeys = int(std::count(flags.cbegin(), flags.cend(), 0));
        QCOMPARE(wordsIn(tab, nameRow) + wordsIn(tab, keyEndsRow), pressedKeys);

        // The octave marks: light on the dark strip above the keys.
        QRect slip;
        for (int y = tabPicture.top(); y <= tabPicture.bottom(); ++y) {
            int dark = 0;
            for (int x = tabPicture.left(); x <= tabPicture.right(); ++x)
                dark += qGray(tab.pixel(x, y)) < 90 ? 1 : 0;
            if (dark >= tabPicture.width() * 8 / 10)
                slip |= QRect(tabPicture.left(), y, tabPicture.width(), 1);
        }
        QVERIFY(!slip.isEmpty());
        QVector<QRect> marks;
        for (const QRect& group : inkGroups(tab, slip, [](QRgb p) { return qGray(p) > 170; })) {
            if (group.width() > 2 && group.height() > 2)  // not an edge of the strip
                marks.append(group);
        }
        QVERIFY2(marks.size() >= 4, qPrintable(heights(marks)));
        for (const QRect& mark : marks)
            QVERIFY2(mark.height() >= 8, qPrintable(heights(marks)));

        // The standard view marks every pressed key with a dot.
        const QImage standard = grabbed(chordView->standardView());
        const QRect standardPicture =
            pictureRect(chordView->standardView(), QMMusic::pianoStandardPictureFileName(flags));
        const auto isDot = [](QRgb p) {
            return qRed(p) > 220 && qGreen(p) > 145 && qGreen(p) < 215 && qBlue(p) > 40 && qBlue(p) < 140;
        };
        QVector<QRect> dots;
        for (const QRect& group : inkGroups(standard, standardPicture.intersected(standard.rect()), isDot)) {
            if (group.width() > 2 && qAbs(group.width() - group.height()) <= 3)  // round, not a key's edge
                dots.append(group);
        }
        QVERIFY2(dots.size() >= names, qPrintable(heights(dots)));
        for (const QRect& dot : dots)
            QVERIFY2(dot.width() >= 7 && dot.height() >= 7, qPrintable(heights(dots)));
    }

    void pianoKeyNamesStandApartOverTheirKeys_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("view");
        // QSize(1, 1) asks for less than the window takes: it stays at its smallest (400 x 600),
        // where the views and their pictures are at their smallest.
        // The tablature view each window size gives, which the row checks it really draws.
        QTest::newRow("smallest, view 151x93") << QSize(1, 1) << QSize(151, 93);
        QTest::newRow("620x620, view 261x103") << QSize(620, 620) << QSize(261, 103);
        QTest::newRow("1600x900, view 751x243") << QSize(1600, 900) << QSize(751, 243);
        QTest::newRow("1920x1080, view 911x333") << QSize(1920, 1080) << QSize(911, 333);
    }

    // Every chord the chooser offers, chosen by its buttons: in the tablature no two key names
    // come within 2 pixels of one another, none leaves the view, and each stands over its own key.
    void pianoKeyNamesStandApartOverTheirKeys()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, view);
        MainPage window(nullptr);
        QVERIFY(showAtSize(window, size));
        QMMusic::ChordsMainPage* page = currentPage(window);
        QMMusic::ChordTabView* tab = page->findChild<QMMusic::ChordView*>()->tabView();
        QCOMPARE(tab->instrument(), QStringLiteral("piano"));
        QCOMPARE(tab->size(), view);

        QList<QButtonGroup*> groups = page->findChild<QMMusic::ChordsButtonsPanel*>()->findChildren<QButtonGroup*>();
        QCOMPARE(groups.size(), 2);
        std::sort(groups.begin(), groups.end(),
                  [](QButtonGroup* a, QButtonGroup* b) { return a->buttons().size() > b->buttons().size(); });
        QSet<QString> chords;
        QStringList faults;
        for (QAbstractButton* root : groups.at(0)->buttons()) {
            QTest::mouseClick(root, Qt::LeftButton);
            for (QAbstractButton* type : groups.at(1)->buttons()) {
                QTest::mouseClick(type, Qt::LeftButton);
                chords.insert(tab->chordName());
                faults += keyNameFaults(tab);
            }
        }
        QCOMPARE(chords.size(), 231);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("view %1x%2, %3 faults, first %4")
                                                  .arg(tab->width())
                                                  .arg(tab->height())
                                                  .arg(faults.size())
                                                  .arg(faults.mid(0, 8).join(QStringLiteral("; ")))));
    }

    void tablatureNameClearsTheTopString_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QSize>("size");
        // QSize(1, 1) asks for less than the window takes: it stays at its smallest (400 x 600).
        const auto sizeText = [](const QSize& size) {
            return size == QSize(1, 1) ? QStringLiteral("smallest")
                                       : QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        };
        for (const QSize& size : {QSize(1, 1), QSize(620, 620), QSize(800, 600), QSize(1920, 1080), QSize(3840, 2160)})
            QTest::addRow("guitar %s", qPrintable(sizeText(size))) << "GuitarItem" << size;
        for (const char* item : {"BassItem", "UkuleleItem", "BalalaikaItem"}) {
            for (const QSize& size : {QSize(1, 1), QSize(1920, 1080)})
                QTest::addRow("%s %s", item, qPrintable(sizeText(size))) << item << size;
        }
    }

    // The chord name at the top of the tablature stays above everything else drawn in its
    // columns, the top line and the fret number on it, and stays large enough to read.
    void tablatureNameClearsTheTopString()
    {
        QFETCH(QString, item);
        QFETCH(QSize, size);
        MainPage window(nullptr);
        QVERIFY(showAtSize(window, size));
        QVERIFY(QMetaObject::invokeMethod(&window, "slotItemChanged", Q_ARG(QString, item)));
        QMMusic::ChordsMainPage* page = currentPage(window);
        page->setChord(QStringLiteral("E"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QMMusic::ChordTabView* tab = page->findChild<QMMusic::ChordView*>()->tabView();
        const QVector<int> values = tab->chordValues();
        QVERIFY2(!values.isEmpty() && values.last() >= 0, "the top string shows a number");

        const QImage named = grabbed(tab);
        tab->setChord(tab->chordIndex(), values, QString());
        const QImage unnamed = grabbed(tab);
        tab->setChord(tab->chordIndex(), values, QStringLiteral("E"));
        const QRect name = boundsOf(differingPixels(named, unnamed));
        QVERIFY2(name.height() >= 11, qPrintable(QStringLiteral("name %1x%2").arg(name.width()).arg(name.height())));
        int below = unnamed.height();
        for (int y = unnamed.height() - 1; y >= 0; --y) {
            for (int x = name.left(); x <= name.right(); ++x) {
                if (qGray(unnamed.pixel(x, y)) < 230)
                    below = y;
            }
        }
        QVERIFY2(name.bottom() < below,
                 qPrintable(QStringLiteral("window %1x%2, view %3x%4: name down to %5, string and number from %6")
                                .arg(window.width())
                                .arg(window.height())
                                .arg(tab->width())
                                .arg(tab->height())
                                .arg(name.bottom())
                                .arg(below)));
    }

    void pianoTitleLeavesTheKeySlipWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("tablature");
        // QSize(1, 1) asks for less than the window takes: it stays at its smallest (400 x 600).
        for (const bool tablature : {false, true}) {
            const char* view = tablature ? "tablature" : "standard";
            QTest::addRow("%s, smallest", view) << QSize(1, 1) << tablature;
            QTest::addRow("%s, 620x620", view) << QSize(620, 620) << tablature;
            QTest::addRow("%s, 1920x1080", view) << QSize(1920, 1080) << tablature;
        }
    }

    // The chord's title and the light box behind it stay in the picture's white band: the dark
    // key slip under it keeps its whole top edge.
    void pianoTitleLeavesTheKeySlipWhole()
    {
        QFETCH(QSize, size);
        QFETCH(bool, tablature);
        MainPage window(nullptr);
        QVERIFY(showAtSize(window, size));
        QMMusic::ChordsMainPage* page = currentPage(window);
        page->setChord(QStringLiteral("G bdim"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto* chordView = page->findChild<QMMusic::ChordView*>();
        QMMusic::ChordBaseView* view =
            tablature ? static_cast<QMMusic::ChordBaseView*>(chordView->tabView()) : chordView->standardView();
        const QVector<int> flags = view->chordValues();
        const QString pictureName =
            tablature ? QMMusic::pianoTabPictureFileName(flags) : QMMusic::pianoStandardPictureFileName(flags);
        const QRect picture = tablature ? chordView->tabView()->keyboardPictureRect() : pictureRect(view, pictureName);

        const QImage shown = grabbed(view);
        namespace Layout = QMMusic::PianoKeyboardLayout;
        const double scale = picture.height() / double(Layout::Height);
        const QRectF slip = Layout::slipArea();
        // The slip's top two rows of pixels (the first may share a little of the white band above
        // it) stay dark from end to end, short of its rounded corners.
        const int top = qRound(picture.top() + slip.top() * scale);
        const int left = int(picture.left() + slip.left() * scale) + 8;
        const int right = int(picture.left() + slip.right() * scale) - 8;
        QStringList light;
        for (int y = top; y <= top + 1; ++y) {
            for (int x = left; x <= right; ++x) {
                if (qGray(shown.pixel(x, y)) > 180)
                    light.append(QStringLiteral("%1,%2").arg(x).arg(y));
            }
        }
        QVERIFY2(light.isEmpty(), qPrintable(QStringLiteral("view %1x%2, slip from row %3: %4 light pixels, %5")
                                                 .arg(view->width())
                                                 .arg(view->height())
                                                 .arg(top)
                                                 .arg(light.size())
                                                 .arg(light.mid(0, 6).join(QLatin1Char(' ')))));
    }

    // Every icon of the application menu and the favourites menu shows its glyph at the size a
    // menu draws it, not a button face shrunk to a few pixels.
    void menuIconsShowTheirGlyphs()
    {
        MainPage window(nullptr);
        QMMusic::ChordsMainPage* page = currentPage(window);
        QList<QAction*> entries = buttonOf(page, QStringLiteral("AppButton"))->menu()->actions();
        entries += page->findChild<QMMusic::Transposer*>()->favoritesMenu()->actions();
        int icons = 0;
        for (QAction* entry : entries) {
            if (entry->icon().isNull())
                continue;
            ++icons;
            const QImage icon = entry->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            QRect glyph;
            for (int y = 0; y < icon.height(); ++y) {
                for (int x = 0; x < icon.width(); ++x) {
                    if (qAlpha(icon.pixel(x, y)) > 160)
                        glyph |= QRect(x, y, 1, 1);
                }
            }
            QVERIFY2(std::max(glyph.width(), glyph.height()) >= 10 && std::min(glyph.width(), glyph.height()) >= 7,
                     qPrintable(entry->text() + QStringLiteral(": %1x%2").arg(glyph.width()).arg(glyph.height())));
        }
        QCOMPARE(icons, 10);
    }

    void slideNumbersRead()
    {
        QMWidgets::HelpDialog dialog(nullptr);
        for (int i = 0; i < 8; ++i)
            dialog.addSlide(QStringLiteral("missing-%1.jpg").arg(i));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>(QStringLiteral("HelpSlideButton"));
        QCOMPARE(buttons.size(), 8);
        buttons.at(2)->click();

        QVector<QRgb> faces;
        for (QPushButton* button : buttons) {
            const QImage withNumber = grabbed(button);
            const QString number = button->text();
            button->setText(QString());
            const QImage blank = grabbed(button);
            button->setText(number);
            const QVector<QPoint> ink = differingPixels(withNumber, blank);
            QVERIFY2(!ink.isEmpty(), qPrintable(number));
            const double ratio = contrast(meanOf(withNumber, ink), meanOf(blank, ink));
            QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("slide %1: contrast %2").arg(number).arg(ratio)));
            faces.append(meanOf(blank, {QPoint(9, 4), QPoint(9, 14), QPoint(4, 9), QPoint(14, 9)}));
        }
        // The current slide's number stands out from all the others.
        for (int i = 0; i < faces.size(); ++i) {
            if (i == 2)
                continue;
            QVERIFY2(contrast(faces.at(2), faces.at(i)) >= 1.5 || qAbs(qBlue(faces.at(2)) - qBlue(faces.at(i))) > 80,
                     qPrintable(QString::number(i + 1)));
        }
    }

    void reportTextReads_data()
    {
        QTest::addColumn<QMMusic::KeyResults>("results");
        QTest::addColumn<QStringList>("texts");
        const QMMusic::KeyResults answers{{QStringLiteral("C"), {3, 1}},
                                          {QStringLiteral("C#"), {0, 2}},
                                          {QStringLiteral("E"), {4, 0}},
                                          {QStringLiteral("G#"), {1, 1}}};
        QTest::newRow("key names") << answers
                                   << QStringList{QStringLiteral("C"), QStringLiteral("C#"), QStringLiteral("E"),
                                                  QStringLiteral("G#")};
        QTest::newRow("nothing to report")
            << QMMusic::KeyResults()
            << QStringList{QStringLiteral("<CENTER><H2>No report data is available</H2></CENTER>")};
    }

    // The trainer's report under the program's style sheet: each text stands out from the ground
    // behind every part of its letters as large text must (3:1).
    void reportTextReads()
    {
        QFETCH(QMMusic::KeyResults, results);
        QFETCH(QStringList, texts);
        QMMusic::NotesLernReportDialog report(results, nullptr);
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        const QList<QLabel*> labels = report.findChildren<QLabel*>();
        for (const QString& text : texts) {
            const auto label = std::find_if(labels.cbegin(), labels.cend(),
                                            [&text](const QLabel* candidate) { return candidate->text() == text; });
            QVERIFY2(label != labels.cend(), qPrintable(text));
            const QImage withText = grabbed(&report);
            (*label)->setText(QString());
            const QImage blank = grabbed(&report);
            (*label)->setText(text);
            const QVector<QPoint> ink = differingPixels(withText, blank);
            QVERIFY2(!ink.isEmpty(), qPrintable(text));
            const double ratio = weakestTextContrast(withText, blank, ink);
            QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1: contrast %2").arg(text).arg(ratio)));
        }
    }
};

STRUMBRELLA_TEST_MAIN(TestWindowLook)
#include "tst_WindowLook.moc"
