#pragma once

#include <QMMusic/finders/BoardBase.h>

namespace QMMusic {

// The balalaika's fingerboard: three strings, two of them tuned alike to E4 and one to A4, and 19 frets.
class BalalaikaBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit BalalaikaBoard(QWidget* parent = nullptr);

    void initNotes() override;
    QString noteAt(int x, int y) const override;
};

}  // namespace QMMusic
