#pragma once

#include <QFrame>
#include <QList>

class QStackedWidget;

namespace QMMusic {

class BalalaikaTuner;
class BanjoTuner;
class BassGuitarTuner;
class CelloTuner;
class DombraTuner;
class DoubleBassTuner;
class GuitarTuner;
class MandolinTuner;
class TunerBasePage;
class UkuleleTuner;
class ViolaTuner;
class ViolinTuner;

// The tuner window: the instrument explorer at the left, a separator line and a stack of the
// eleven tuner pages, one on screen at a time. Building it installs the tuner style sheet for
// the whole application; the window keeps its size in the settings.
class TunersMainPage : public QFrame
{
    Q_OBJECT
public:
    // With hideExplorer the pages' own Repeat, Pitch and App buttons serve alone.
    TunersMainPage(QWidget* parent, bool hideExplorer);
    ~TunersMainPage() override;

    // Hides the Repeat, Pitch and App buttons of every page (their More button stays).
    void hideCommonButtons();

public slots:
    void slotShowViolin();
    void slotShowViola();
    void slotShowCello();
    void slotShowDoubleBass();
    void slotShowGuitar();
    void slotShowBassGuitar();
    void slotShowUkulele();
    void slotShowBanjo();
    void slotShowBalalaika();
    void slotShowMandolin();
    void slotShowDombra();
    void slotSetRepeatMode(bool on);
    void slotGotoPromotedApp();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // In field order: violin, viola, cello, double bass, guitar, bass guitar, ukulele, banjo,
    // balalaika, mandolin, dombra.
    QList<TunerBasePage*> pages() const;

    ViolinTuner* m_pViolinPage = nullptr;
    ViolaTuner* m_pViolaPage = nullptr;
    CelloTuner* m_pCelloPage = nullptr;
    DoubleBassTuner* m_pDoubleBassPage = nullptr;
    GuitarTuner* m_pGuitarPage = nullptr;
    BassGuitarTuner* m_pBassGuitarPage = nullptr;
    UkuleleTuner* m_pUkulelePage = nullptr;
    BanjoTuner* m_pBanjoPage = nullptr;
    BalalaikaTuner* m_pBalalaikaPage = nullptr;
    MandolinTuner* m_pMandolinPage = nullptr;
    DombraTuner* m_pDombraPage = nullptr;
    QStackedWidget* m_pStack = nullptr;
};

// The shortest side of the desktop divided by the divisor (whole pixels); 0 for a divisor
// that is not positive.
int screenFraction(int divisor);

}  // namespace QMMusic
