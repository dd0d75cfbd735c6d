/*
 * Does nothing beyond handing its parent to QObject, for ownership.
 */
#include <QMWidgets/web/NativeProxyObject.h>

namespace QMWidgets {

NativeProxyObject::NativeProxyObject(QObject* parent)
    : QObject(parent)
{
}

NativeProxyObject::~NativeProxyObject() = default;

}  // namespace QMWidgets
