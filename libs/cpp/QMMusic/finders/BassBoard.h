#pragma once

#include <QMMusic/finders/BoardBase.h>

namespace QMMusic {

// The bass's fingerboard: four strings tuned in fourths from E1 and 20 frets.
class BassBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit BassBoard(QWidget* parent = nullptr);

    void initNotes() override;
    QString noteAt(int x, int y) const override;
};

}  // namespace QMMusic
