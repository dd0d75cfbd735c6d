#pragma once

#include <QFrame>

class ItemsPanel;
class QPixmap;
class QStackedWidget;

namespace QMWidgets {
class PromoMenuBar;
}

namespace QMMusic {
class BalalaikaChordsMainPage;
class BanjoChordsMainPage;
class BassChordsMainPage2;
class GuitarChordsMainPage;
class MandolinChordsMainPage;
class PianoChordsMainPage;
class UkuleleChordsMainPage;
}  // namespace QMMusic

// The program's window: the seven instrument chord pages in a stack, the piano page first.
// Switching instrument carries the chord, the transposer's chords and its current tab across;
// the window remembers its size and keeps its frame on the desktop.
class MainPage : public QFrame
{
    Q_OBJECT
public:
    explicit MainPage(QWidget* parent);

    void addInstrumentsButton(QMWidgets::PromoMenuBar* bar);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void slotItemChanged(const QString& name);
    void slotIntrumentClicked();

private:
    void setUpMenuBars();
    void addOtherApps(QMWidgets::PromoMenuBar* bar, const QPixmap& icon, int count);
    QWidget* pageOfItem(const QString& name) const;
    void restoreSize();
    QSize storedSize() const;
    QSize sizeOnDesktop(const QMargins& frame) const;
    void resizeOnDesktop(const QSize& size);
    void fitFrameOnDesktop();

    ItemsPanel* itemsPanel = nullptr;
    QStackedWidget* stack = nullptr;
    QMMusic::BassChordsMainPage2* bass2Page = nullptr;
    QMMusic::BalalaikaChordsMainPage* balalaikaPage = nullptr;
    QMMusic::BanjoChordsMainPage* banjoPage = nullptr;
    QMMusic::GuitarChordsMainPage* guitarPage = nullptr;
    QMMusic::MandolinChordsMainPage* mandolinPage = nullptr;
    QMMusic::PianoChordsMainPage* pianoPage = nullptr;
    QMMusic::UkuleleChordsMainPage* ukulelePage = nullptr;
    // The size the window was shrunk to so it fits this desktop; empty while it has the stored size.
    QSize fittedSize;
    // Whether the frame drawn around the window was known and taken into account.
    bool frameFitted = false;
};
