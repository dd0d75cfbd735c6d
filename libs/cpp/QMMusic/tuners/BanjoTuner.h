#pragma once

#include <QMMusic/tuners/TunerBasePage.h>

namespace QMMusic {

// The tuner page of the five-string banjo: G4 (the short string), D3, G3, B3 and D4.
class BanjoTuner : public TunerBasePage
{
    Q_OBJECT
public:
    explicit BanjoTuner(QWidget* parent);
    ~BanjoTuner() override;
};

}  // namespace QMMusic
