#pragma once

class QCursor;

namespace QMWidgets {

// One application override cursor that its owner sets, changes and gives back. The toolkit keeps
// override cursors on a stack; a tool that pushed one on every enter or grab would leave the whole
// application with its cursor after the tool was gone. This pushes at most one and pops it again
// when released or destroyed.
class OwnedOverrideCursor
{
public:
    OwnedOverrideCursor() = default;
    ~OwnedOverrideCursor();
    OwnedOverrideCursor(const OwnedOverrideCursor&) = delete;
    OwnedOverrideCursor& operator=(const OwnedOverrideCursor&) = delete;

    void set(const QCursor& cursor);
    void release();
    bool isSet() const { return m_isSet; }

private:
    bool m_isSet = false;
};

}  // namespace QMWidgets
