/*
 * Blocks the calling thread through one replaceable function shared by the whole process; while
 * that function is empty, the pause falls back to QThread::msleep.
 */
#include "platform/clock/Pause.h"

#include <QThread>

namespace platform {
namespace {

Pause::Sleeper &current()
{
    static Pause::Sleeper sleeper;
    return sleeper;
}

} // namespace

void Pause::sleep(int milliseconds)
{
    if (current())
        current()(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

Pause::Sleeper Pause::install(Sleeper sleeper)
{
    Sleeper previous = std::move(current());
    current() = std::move(sleeper);
    return previous;
}

} // namespace platform
