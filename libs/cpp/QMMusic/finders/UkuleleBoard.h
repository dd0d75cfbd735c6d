#pragma once

#include <QMMusic/finders/BoardBase.h>

namespace QMMusic {

// The ukulele's fingerboard: four nylon strings tuned G4 C4 E4 A4 (the G string higher than the
// C string) and 15 frets.
class UkuleleBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit UkuleleBoard(QWidget* parent = nullptr);

    void initNotes() override;
    QString noteAt(int x, int y) const override;
};

}  // namespace QMMusic
