#include <QMWidgets/application/OwnedOverrideCursor.h>

#include <QApplication>
#include <QCursor>
#include <QVector>

#include <algorithm>

namespace QMWidgets {

namespace {

struct Entry
{
    const OwnedOverrideCursor* owner;
    QCursor cursor;
};

// The owners' entries in the order they lie on the toolkit's stack, the last one on top.
QVector<Entry>& entries()
{
    static QVector<Entry> stack;
    return stack;
}

int indexOf(const OwnedOverrideCursor* owner)
{
    const QVector<Entry>& stack = entries();
    const auto found =
        std::find_if(stack.cbegin(), stack.cend(), [owner](const Entry& entry) { return entry.owner == owner; });
    return found == stack.cend() ? -1 : static_cast<int>(found - stack.cbegin());
}

// The toolkit can only touch its top entry: those from the index up come off and go back on
// as the list holds them now.
void restackFrom(int index, int entriesOnTheStack)
{
    for (int i = index; i < entriesOnTheStack; ++i)
        QApplication::restoreOverrideCursor();
    const QVector<Entry>& stack = entries();
    for (int i = index; i < stack.size(); ++i)
        QApplication::setOverrideCursor(stack.at(i).cursor);
}

}  // namespace

OwnedOverrideCursor::~OwnedOverrideCursor()
{
    release();
}

bool OwnedOverrideCursor::isSet() const
{
    return indexOf(this) >= 0;
}

void OwnedOverrideCursor::set(const QCursor& cursor)
{
    QVector<Entry>& stack = entries();
    const int index = indexOf(this);
    if (index < 0) {
        stack.append({this, cursor});
        QApplication::setOverrideCursor(cursor);
        return;
    }
    stack[index].cursor = cursor;
    if (index == stack.size() - 1)
        QApplication::changeOverrideCursor(cursor);
    else
        restackFrom(index, stack.size());
}

void OwnedOverrideCursor::release()
{
    QVector<Entry>& stack = entries();
    const int index = indexOf(this);
    if (index < 0)
        return;
    const int onTheStack = stack.size();
    stack.remove(index);
    restackFrom(index, onTheStack);
}

}  // namespace QMWidgets
