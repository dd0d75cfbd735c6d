#pragma once

#include <QMMusic/tuners/TunerBasePage.h>

namespace QMMusic {

// The tuner page of the guitar: E2, A2, D3, G3, B3 and E4.
class GuitarTuner : public TunerBasePage
{
    Q_OBJECT
public:
    explicit GuitarTuner(QWidget* parent);
    ~GuitarTuner() override;
};

}  // namespace QMMusic
