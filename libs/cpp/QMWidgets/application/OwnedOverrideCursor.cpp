#include <QMWidgets/application/OwnedOverrideCursor.h>

#include <QApplication>
#include <QCursor>

namespace QMWidgets {

OwnedOverrideCursor::~OwnedOverrideCursor()
{
    release();
}

void OwnedOverrideCursor::set(const QCursor& cursor)
{
    if (m_isSet) {
        QApplication::changeOverrideCursor(cursor);
        return;
    }
    QApplication::setOverrideCursor(cursor);
    m_isSet = true;
}

void OwnedOverrideCursor::release()
{
    if (!m_isSet)
        return;
    QApplication::restoreOverrideCursor();
    m_isSet = false;
}

}  // namespace QMWidgets
