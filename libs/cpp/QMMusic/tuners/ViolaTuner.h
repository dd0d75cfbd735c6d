#pragma once

#include <QMMusic/tuners/TunerBasePage.h>

namespace QMMusic {

// The tuner page of the viola: C3, G3, D4 and A4 (all but C3 on the violin's samples).
class ViolaTuner : public TunerBasePage
{
    Q_OBJECT
public:
    explicit ViolaTuner(QWidget* parent);
    ~ViolaTuner() override;
};

}  // namespace QMMusic
