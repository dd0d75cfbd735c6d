#pragma once

#include <QMMusic/tuners/TunerBasePage.h>

namespace QMMusic {

// The tuner page of the dombra: D3 and G3.
class DombraTuner : public TunerBasePage
{
    Q_OBJECT
public:
    explicit DombraTuner(QWidget* parent);
    ~DombraTuner() override;
};

}  // namespace QMMusic
