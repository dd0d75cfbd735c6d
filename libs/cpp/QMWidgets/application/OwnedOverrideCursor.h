#pragma once

class QCursor;

namespace QMWidgets {

// One application override cursor that its owner sets, changes and gives back. The toolkit keeps
// override cursors on a stack and only ever changes or removes the top one; a tool that pushed one
// on every enter or grab would leave the whole application with its cursor after the tool was
// gone, and a tool that popped the top would take away another tool's cursor. Each owner here
// pushes at most one entry, and releasing (or destroying) it removes that entry wherever it lies,
// so the cursors of owners set later stay in force.
class OwnedOverrideCursor
{
public:
    OwnedOverrideCursor() = default;
    ~OwnedOverrideCursor();
    OwnedOverrideCursor(const OwnedOverrideCursor&) = delete;
    OwnedOverrideCursor& operator=(const OwnedOverrideCursor&) = delete;

    void set(const QCursor& cursor);
    void release();
    bool isSet() const;
};

}  // namespace QMWidgets
