#pragma once

#include <QMMusic/tuners/TunerBasePage.h>

namespace QMMusic {

// The tuner page of the violin: G3, D4, A4 and E5.
class ViolinTuner : public TunerBasePage
{
    Q_OBJECT
public:
    explicit ViolinTuner(QWidget* parent);
    ~ViolinTuner() override;
};

}  // namespace QMMusic
