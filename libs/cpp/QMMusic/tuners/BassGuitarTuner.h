#pragma once

#include <QMMusic/tuners/TunerBasePage.h>

namespace QMMusic {

// The tuner page of the bass guitar: E1, A1, D2 and G2, and the low B0 of a five-string bass
// that the Modes menu adds at the left or takes away again. Each page starts with four strings.
class BassGuitarTuner : public TunerBasePage
{
    Q_OBJECT
public:
    explicit BassGuitarTuner(QWidget* parent);
    ~BassGuitarTuner() override;

private slots:
    void slot5Strings();
    void slot4Strings();
};

}  // namespace QMMusic
