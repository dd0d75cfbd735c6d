#pragma once

#include <QMMusic/finders/BoardBase.h>

namespace QMMusic {

// The violin's fingerboard: four strings tuned in fifths from G3 and eight finger positions a
// semitone apart, without frets.
class ViolinBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit ViolinBoard(QWidget* parent = nullptr);

    void initNotes() override;
    QString noteAt(int x, int y) const override;
};

}  // namespace QMMusic
