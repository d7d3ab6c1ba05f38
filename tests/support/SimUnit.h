#pragma once

#include <QByteArray>
#include <QList>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class PtyPair;

// A simulated alarm unit on the master end of a PtyPair, on its own thread.
// It records every byte it receives and answers from a script: replies are
// lists of bursts, each sent after its own delay, so that a reply can reach
// the program in pieces.
class SimUnit {
public:
    struct Burst {
        QByteArray bytes;
        int delayMs = 0; // wait before this burst (after the previous one)
    };
    using Reply = QList<Burst>;
    // Runs on the unit's thread.
    using Responder = std::function<Reply(const QByteArray &frame)>;

    // A frame is what arrives before frameGapMs of silence.
    explicit SimUnit(PtyPair &pair, int frameGapMs = 10);
    ~SimUnit();
    SimUnit(const SimUnit &) = delete;
    SimUnit &operator=(const SimUnit &) = delete;

    // The bytes in two bursts: the first `firstLength` bytes at once, the
    // rest `gapMs` later.
    static Reply split(const QByteArray &bytes, qsizetype firstLength, int gapMs);

    // Script rules, taken in order: the next rule answers once its request
    // has arrived (anywhere in the bytes received since the previous match).
    void answer(const QByteArray &request, const Reply &reply);
    // Answers every complete frame with what the responder returns.
    void answerFrames(Responder responder);

    // Unprompted bytes: once, or every intervalMs until stopSending().
    void send(const Reply &reply);
    void send(const QByteArray &bytes) { send(Reply {{bytes, 0}}); }
    void sendEvery(const QByteArray &bytes, int intervalMs);
    void stopSending();

    // Stops the unit and closes the master end: the unplugged cable.
    void closeEnd();

    QByteArray received() const;
    QList<QByteArray> frames() const;
    qsizetype sentCount() const;
    // Wait (on the calling thread) until so many bytes were received / sent.
    bool waitForReceived(qsizetype count, int timeoutMs) const;
    bool waitForSent(qsizetype count, int timeoutMs) const;

private:
    using Clock = std::chrono::steady_clock;
    struct Rule {
        QByteArray request;
        Reply reply;
    };

    void run();
    void wake();
    void stop();
    void schedule(const Reply &reply, Clock::time_point from); // with m_mutex held
    void onBytes(const QByteArray &bytes, Clock::time_point now);
    void flushDue(Clock::time_point now);

    PtyPair &m_pair;
    const int m_master;
    const std::chrono::milliseconds m_frameGap;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stop = false;
    QByteArray m_received;
    qsizetype m_matchFrom = 0;
    QByteArray m_frame;
    Clock::time_point m_lastByte;
    QList<QByteArray> m_frames;
    std::deque<Rule> m_rules;
    Responder m_responder;
    std::multimap<Clock::time_point, QByteArray> m_outgoing;
    qsizetype m_sent = 0;
    QByteArray m_periodic;
    std::chrono::milliseconds m_period {0};
    Clock::time_point m_nextPeriodic;

    std::thread m_thread;
};
