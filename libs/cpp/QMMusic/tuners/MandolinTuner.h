#pragma once

#include <QMMusic/tuners/TunerBasePage.h>

namespace QMMusic {

// The tuner page of the mandolin's four courses: G3, D4, A4 and E5.
class MandolinTuner : public TunerBasePage
{
    Q_OBJECT
public:
    explicit MandolinTuner(QWidget* parent);
    ~MandolinTuner() override;
};

}  // namespace QMMusic
