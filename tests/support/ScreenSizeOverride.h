#pragma once

#include <QMWidgets/application/App.h>

namespace TestSupport {

// Pretends the desktop has the given size for as long as the object lives.
class ScreenSizeOverride
{
public:
    explicit ScreenSizeOverride(const QSize& size) { QMWidgets::App::setScreenSizeOverride(size); }
    ~ScreenSizeOverride() { QMWidgets::App::setScreenSizeOverride(QSize()); }
    ScreenSizeOverride(const ScreenSizeOverride&) = delete;
    ScreenSizeOverride& operator=(const ScreenSizeOverride&) = delete;
};

}  // namespace TestSupport
