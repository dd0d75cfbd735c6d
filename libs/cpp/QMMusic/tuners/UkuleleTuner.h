#pragma once

#include <QMMusic/tuners/TunerBasePage.h>

namespace QMMusic {

// The tuner page of the ukulele: G4, C4, E4 and A4 (re-entrant).
class UkuleleTuner : public TunerBasePage
{
    Q_OBJECT
public:
    explicit UkuleleTuner(QWidget* parent);
    ~UkuleleTuner() override;
};

}  // namespace QMMusic
