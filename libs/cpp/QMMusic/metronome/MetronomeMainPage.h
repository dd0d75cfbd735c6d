#pragma once

#include <QFrame>

namespace QMWidgets {
class PromoMenuBar;
}

namespace QMMusic {

class Metronome;

// A page for an application that shows a metronome: the promotion menu bar above a metronome.
class MetronomeMainPage : public QFrame
{
    Q_OBJECT
public:
    explicit MetronomeMainPage(QWidget* parent);
    ~MetronomeMainPage() override;

    // The page's menu bar, for the application to add entries of its own.
    QMWidgets::PromoMenuBar* menuBar() const { return m_promoBar; }

private:
    QMWidgets::PromoMenuBar* m_promoBar = nullptr;
    Metronome* m_metronome = nullptr;
};

}  // namespace QMMusic
