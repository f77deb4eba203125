#include "display/display_timer_host.h"

#include "display/dot_matrix_board.h"

namespace {
constexpr int kStepCounterLimit = 32000;
}

DisplayTimerHost::DisplayTimerHost()
{
    m_scroll.setInterval(20);
    m_scroll.setTimerType(Qt::PreciseTimer);
    m_pause.setInterval(1000);
    m_notify.setInterval(1000);
    connect(&m_scroll, &QTimer::timeout, this, &DisplayTimerHost::scrollTick);
    connect(&m_pause, &QTimer::timeout, this, &DisplayTimerHost::pauseTick);
    connect(&m_notify, &QTimer::timeout, this, &DisplayTimerHost::notifyTick);
}

void DisplayTimerHost::setOwner(DotMatrixBoard* owner)
{
    m_owner = owner;
    if (!owner) {
        m_scrollOn = false;
        m_scroll.stop();
        m_pause.stop();
        m_notify.stop();
        m_stepCounter = 0;
    }
}

void DisplayTimerHost::startScroll()
{
    m_scrollOn = true;
    if (m_scroll.interval() > 0)
        m_scroll.start();
}

void DisplayTimerHost::setScrollInterval(int milliseconds)
{
    m_scroll.setInterval(milliseconds);
    if (milliseconds <= 0)
        m_scroll.stop();
    else if (m_scrollOn && !m_scroll.isActive())
        m_scroll.start();
}

void DisplayTimerHost::setPauseInterval(int32_t seconds)
{
    m_pauseInterval = seconds;
    if (seconds != 0)
        m_pause.start();
    else
        m_pause.stop();
}

void DisplayTimerHost::scrollTick()
{
    if (m_pauseInterval > 0 || !m_owner)
        return;
    ++m_stepCounter;
    if (m_stepCounter > kStepCounterLimit)
        m_stepCounter = 0;
    m_owner->Animate(m_stepCounter);
}

void DisplayTimerHost::pauseTick()
{
    --m_pauseInterval;
    if (m_pauseInterval <= 0)
        m_pause.stop();
}

void DisplayTimerHost::notifyTick()
{
    DisplayError error;
    if (m_owner && !m_owner->NotifyDisplayFinishedEvent(&error))
        report(error);
}

void DisplayTimerHost::report(const DisplayError& error) const
{
    if (m_reporter)
        m_reporter(error);
}
