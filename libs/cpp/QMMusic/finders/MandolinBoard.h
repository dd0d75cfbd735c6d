#pragma once

#include <QMMusic/finders/BoardBase.h>

namespace QMMusic {

// The mandolin's fingerboard: four courses tuned in fifths from G3 and 17 frets.
class MandolinBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit MandolinBoard(QWidget* parent = nullptr);

    void initNotes() override;
    QString noteAt(int x, int y) const override;
};

}  // namespace QMMusic
