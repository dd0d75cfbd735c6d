#include <MTools/Delay.h>

#include <QTimer>

namespace MTools {

Delay::Delay() = default;

int Delay::wait(int msecs)
{
    QTimer::singleShot(msecs, this, SLOT(slotUnblock()));
    return m_loop.exec();
}

void Delay::slotUnblock()
{
    m_loop.exit(0);
}

void delay(int msecs)
{
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, SLOT(quit()));
    loop.exec();
}

}  // namespace MTools
