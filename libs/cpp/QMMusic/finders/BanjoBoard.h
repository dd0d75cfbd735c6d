#pragma once

#include <QMMusic/finders/BoardBase.h>

namespace QMMusic {

// The banjo's fingerboard: four long strings D3 G3 B3 D4 with 22 frets and the short G4 string from the fifth fret.
class BanjoBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit BanjoBoard(QWidget* parent = nullptr);

    void initNotes() override;
    QString noteAt(int x, int y) const override;
};

}  // namespace QMMusic
