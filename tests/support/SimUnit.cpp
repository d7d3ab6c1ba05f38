/*
 * Plays the device at the master end of a pseudo-terminal, on a thread of its own. The public
 * methods change the script, the outgoing queue or the periodic send under m_mutex and then write
 * to a pipe, which wakes the thread from poll(). The thread records incoming bytes, matches them
 * against the rules, cuts them into frames at pauses, and writes each burst when its time comes.
 * Tests can block in the waitFor methods, which m_changed wakes as the counts grow.
 */
#include "support/SimUnit.h"

#include "support/PtyPair.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace std::chrono;

SimUnit::SimUnit(PtyPair &pair, int frameGapMs)
    : m_pair(pair)
    , m_master(pair.masterFd())
    , m_frameGap(frameGapMs)
{
    int fds[2];
    // Non-blocking at both ends: the drain loop in run() ends when the pipe is empty, and wake()
    // cannot stall on a full one.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
        m_wakeRead = fds[0];
        m_wakeWrite = fds[1];
    }
    if (m_master >= 0)
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Started last, because run() uses the descriptors set up above at once.
    m_thread = std::thread([this] { run(); });
}

SimUnit::~SimUnit()
{
    // The thread must be joined before the pipe it polls is closed.
    stop();
    ::close(m_wakeRead);
    ::close(m_wakeWrite);
}

SimUnit::Reply SimUnit::split(const QByteArray &bytes, qsizetype firstLength, int gapMs)
{
    // For example, split("ABCDE", 2, 50) sends "AB" at once and "CDE" 50 ms later.
    return {{bytes.left(firstLength), 0}, {bytes.mid(firstLength), gapMs}};
}

void SimUnit::answer(const QByteArray &request, const Reply &reply)
{
    {
        const std::lock_guard lock(m_mutex);
        // Adding a rule does not search by itself. The next bytes to arrive trigger the search,
        // which also covers earlier bytes not yet passed by a match.
        m_rules.push_back({request, reply});
    }
    wake();
}

void SimUnit::answerFrames(Responder responder)
{
    {
        const std::lock_guard lock(m_mutex);
        m_responder = std::move(responder);
    }
    wake();
}

void SimUnit::send(const Reply &reply)
{
    {
        const std::lock_guard lock(m_mutex);
        schedule(reply, Clock::now());
    }
    wake();
}

void SimUnit::sendEvery(const QByteArray &bytes, int intervalMs)
{
    {
        const std::lock_guard lock(m_mutex);
        m_periodic = bytes;
        // At least 1 ms, because a period of 0 means that periodic sending is off.
        m_period = milliseconds(std::max(intervalMs, 1));
        m_nextPeriodic = Clock::now();
    }
    wake();
}

void SimUnit::stopSending()
{
    {
        const std::lock_guard lock(m_mutex);
        // Bursts already in the queue are still sent.
        m_period = milliseconds(0);
    }
    wake();
}

void SimUnit::closeEnd()
{
    // The thread is joined first, so it never polls or writes a descriptor number that has been
    // closed and perhaps reused.
    stop();
    m_pair.closeMaster();
}

QByteArray SimUnit::received() const
{
    const std::lock_guard lock(m_mutex);
    return m_received;
}

QList<QByteArray> SimUnit::frames() const
{
    const std::lock_guard lock(m_mutex);
    return m_frames;
}

qsizetype SimUnit::sentCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_sent;
}

bool SimUnit::waitForReceived(qsizetype count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // The count is the total since the unit was created, not bytes new since this call; the result
    // is false on timeout.
    return m_changed.wait_for(lock, milliseconds(timeoutMs), [&] { return m_received.size() >= count; });
}

bool SimUnit::waitForSent(qsizetype count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, milliseconds(timeoutMs), [&] { return m_sent >= count; });
}

void SimUnit::wake()
{
    const char byte = 0;
    // A failed write to a full pipe does no harm: the bytes already in it will wake the thread.
    [[maybe_unused]] const auto ignored = ::write(m_wakeWrite, &byte, 1);
}

void SimUnit::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    wake();
    if (m_thread.joinable())
        m_thread.join();
}

// The caller must hold m_mutex. Delays add up, each counted from the burst before: 0, 150 and 150
// fall due at 0, 150 and 300 ms.
void SimUnit::schedule(const Reply &reply, Clock::time_point from)
{
    for (const Burst &burst : reply) {
        from += milliseconds(burst.delayMs);
        m_outgoing.emplace(from, burst.bytes);
    }
}

void SimUnit::onBytes(const QByteArray &bytes, Clock::time_point now)
{
    const std::lock_guard lock(m_mutex);
    m_received += bytes;
    m_frame += bytes;
    m_lastByte = now;
    while (!m_rules.empty()) {
        // Only the front rule is tried, from the end of the last match. With rules R1 and R2, "R2"
        // matches nothing; "R2R1" matches R1 at 2 and moves m_matchFrom to 4; "R2R1xxR2" then
        // matches R2 at 6.
        const qsizetype at = m_received.indexOf(m_rules.front().request, m_matchFrom);
        if (at < 0)
            break;
        m_matchFrom = at + m_rules.front().request.size();
        schedule(m_rules.front().reply, now);
        m_rules.pop_front();
    }
    m_changed.notify_all();
}

void SimUnit::flushDue(Clock::time_point now)
{
    const std::lock_guard lock(m_mutex);
    while (!m_outgoing.empty() && m_outgoing.begin()->first <= now) {
        QByteArray &bytes = m_outgoing.begin()->second;
        const ssize_t written = ::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size()));
        if (written < 0)
            return; // full (EAGAIN) or gone: poll says when to try again
        m_sent += written;
        m_changed.notify_all();
        if (written < bytes.size()) {
            // The unsent rest stays at the front under its old due time, so later bursts cannot
            // overtake it.
            bytes.remove(0, written);
            return;
        }
        m_outgoing.erase(m_outgoing.begin());
    }
}

void SimUnit::run()
{
    for (;;) {
        auto now = Clock::now();
        auto deadline = now + seconds(1);
        bool wantWrite = false;
        {
            const std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
            if (m_period.count() > 0 && m_nextPeriodic <= now) {
                m_outgoing.emplace(now, m_periodic);
                // Steps from the planned time, not from now, so lateness does not build up: a 10
                // ms send due at 10 but made at 13 is next due at 20.
                m_nextPeriodic += m_period;
            }
            // A frame ends once the line has been quiet for m_frameGap; bytes arriving sooner join
            // the same frame.
            if (!m_frame.isEmpty() && now - m_lastByte >= m_frameGap) {
                const QByteArray frame = std::exchange(m_frame, {});
                m_frames.append(frame);
                // The responder runs on this thread with m_mutex held, so it should be quick and
                // must not call the methods that lock it.
                if (m_responder)
                    schedule(m_responder(frame), now);
                m_changed.notify_all();
            }
            if (!m_outgoing.empty()) {
                // a due burst waits for POLLOUT, a later one for its time
                wantWrite = m_outgoing.begin()->first <= now;
                if (!wantWrite)
                    deadline = std::min(deadline, m_outgoing.begin()->first);
            }
            if (m_period.count() > 0)
                deadline = std::min(deadline, m_nextPeriodic);
            if (!m_frame.isEmpty())
                deadline = std::min(deadline, m_lastByte + m_frameGap);
        }

        pollfd fds[2] = {{m_wakeRead, POLLIN, 0},
                         {m_master, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0}};
        const auto waitMs = duration_cast<milliseconds>(deadline - now).count();
        // The cast drops fractions, so 1 ms is added: with 20.4 ms left, 20 would wake too early
        // and spin, while 21 reaches the deadline.
        const int timeout = static_cast<int>(std::clamp<long long>(waitMs + 1, 0, 1000));
        if (::poll(fds, 2, timeout) < 0 && errno != EINTR)
            return;

        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (::read(m_wakeRead, drain, sizeof drain) > 0) {
            }
        }
        now = Clock::now();
        if (fds[1].revents & POLLIN) {
            char buffer[4096];
            const ssize_t got = ::read(m_master, buffer, sizeof buffer);
            if (got > 0)
                onBytes(QByteArray(buffer, got), now);
        }
        if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // No slave side open: nothing to do but wait, without spinning
            std::this_thread::sleep_for(milliseconds(10));
        }
        // Runs on each pass, so a reply scheduled by onBytes() with no delay goes out without
        // another poll().
        flushDue(now);
    }
}
