#pragma once

#include <QMMusic/tuners/TunerBasePage.h>

namespace QMMusic {

// The tuner page of the cello: C2, G2, D3 and A3.
class CelloTuner : public TunerBasePage
{
    Q_OBJECT
public:
    explicit CelloTuner(QWidget* parent);
    ~CelloTuner() override;
};

}  // namespace QMMusic
