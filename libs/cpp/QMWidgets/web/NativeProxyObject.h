#pragma once

#include <QObject>

namespace QMWidgets {

// The counterpart object of a platform web view; it has nothing to do on this platform.
class NativeProxyObject : public QObject
{
    Q_OBJECT
public:
    explicit NativeProxyObject(QObject* parent = nullptr);
    ~NativeProxyObject() override;
};

}  // namespace QMWidgets
