#pragma once

#include <QMMusic/tuners/TunerBasePage.h>

namespace QMMusic {

// The tuner page of the double bass: E1, A1, D2 and G2.
class DoubleBassTuner : public TunerBasePage
{
    Q_OBJECT
public:
    explicit DoubleBassTuner(QWidget* parent);
    ~DoubleBassTuner() override;
};

}  // namespace QMMusic
