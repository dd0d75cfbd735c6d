#pragma once

#include <QFrame>

namespace QMMusic {

class DecoratedNotesWidget;
class PianoBoard;

// The piano's notes finder: the 88-key keyboard under the staff panel. A note chosen on either
// shows on the other; there is no training.
class PianoOstrivel : public QFrame
{
    Q_OBJECT
public:
    explicit PianoOstrivel(QWidget* parent);

private:
    DecoratedNotesWidget* staffPanel = nullptr;
    PianoBoard* board = nullptr;
};

}  // namespace QMMusic
