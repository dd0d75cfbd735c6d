#pragma once

#include <QtGlobal>

namespace TestSupport {

// Watches how far the resident memory of this process climbs from the moment it is made:
// it resets the kernel's high-water mark (Linux), so a peak that is gone again by the time
// of the reading still counts.
class PeakMemory
{
public:
    PeakMemory();

    // False when the kernel offers no reset of the mark; growth() then means nothing.
    bool isAvailable() const { return m_available; }
    // The highest resident size since construction minus the resident size at construction.
    qint64 growth() const;

private:
    bool m_available = false;
    qint64 m_start = 0;
};

}  // namespace TestSupport
