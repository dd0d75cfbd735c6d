#pragma once

#include <QMMusic/tuners/TunerBasePage.h>

namespace QMMusic {

// The tuner page of the balalaika: E4, E4 and A4.
class BalalaikaTuner : public TunerBasePage
{
    Q_OBJECT
public:
    explicit BalalaikaTuner(QWidget* parent);
    ~BalalaikaTuner() override;
};

}  // namespace QMMusic
