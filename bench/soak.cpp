// alarm-soak [seconds] | --line-rate [seconds]: the real window (offscreen)
// and serial control against a chatty simulated unit on a pseudo-terminal,
// with the real 100 ms pause of the receive handler.
//
// Phase 1 (the first third): command buttons pressed in turn, each request
// answered with a 12-byte reply. Phase 2 (the rest): no presses, the unit
// sends a 12-byte reply every 50 ms on its own. Every reply carries a
// sequence number, so that a lost, doubled or reordered reply shows.
//
// The receive box holds what came since the last press and each press
// empties it; what the box held just before each press, followed by what it
// holds at the end, is the console's whole received stream. It must equal
// the unit's sent stream byte for byte. Exit status 1 if it does not.
//
// --line-rate: the unit sends 12-byte replies back to back at 115200 baud
// (11 520 bytes a second) for the whole run; two presses at a sixth and a
// third of it, then none, so that the receive box grows for the rest. It
// reports the console's intake as a share of the line rate, each press's
// time until its frame reaches the unit, and the handler times.
#include "ConsoleFixture.h"

#include "console/FrameText.h"
#include "platform/clock/Pause.h"
#include "platform/serial/SerialControl.h"
#include "platform/text/Fonts.h"
#include "platform/text/QtTranslation.h"
#include "platform/text/TextBox.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ReplyIntervalMs = 50;

double since(Clock::time_point from, Clock::time_point to = Clock::now())
{
    return std::chrono::duration<double>(to - from).count();
}

double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double residentMiB()
{
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Address, function 03, phase, sequence number (4 bytes), 3 check bytes, CRC.
QByteArray numberedReply(int phase, std::uint32_t sequence)
{
    FrameText::FrameBytes bytes {0x01,
                                 0x03,
                                 static_cast<std::uint8_t>(phase),
                                 static_cast<std::uint8_t>(sequence >> 24),
                                 static_cast<std::uint8_t>(sequence >> 16),
                                 static_cast<std::uint8_t>(sequence >> 8),
                                 static_cast<std::uint8_t>(sequence),
                                 static_cast<std::uint8_t>(~sequence),
                                 0x5A,
                                 0xA5};
    const std::uint16_t crc = FrameText::crc16(bytes, 9);
    bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Times each repaint of a window: it runs in the event-loop turns after a
// notification, outside the handler, and grows with the texts as well.
class SoakApplication : public QApplication {
public:
    using QApplication::QApplication;
    std::function<void(double ms)> onRepaint;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest || !onRepaint)
            return QApplication::notify(receiver, event);
        const auto start = Clock::now();
        const bool handled = QApplication::notify(receiver, event);
        onRepaint(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        return handled;
    }
};

// Runs the event loop for so long, or until `done` holds (checked every 20 ms).
template<typename Done>
bool runFor(int ms, Done done)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(20);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}
void runFor(int ms)
{
    runFor(ms, [] { return false; });
}

// The window with COM1 open at 115200 baud and the explanations ticked.
std::unique_ptr<ConsoleFixture> openConsole()
{
    auto f = std::make_unique<ConsoleFixture>();
    if (!f->isValid()) {
        std::fprintf(stderr, "alarm-soak: no pseudo-terminal: %s\n", qPrintable(f->pair.error()));
        return nullptr;
    }
    frm_main &w = *f->window;
    w.Combo_BTL->setCurrentIndex(w.Combo_BTL->findText(QStringLiteral("115200")));
    f->open();
    if (!w.MSComm->PortOpen()) {
        std::fprintf(stderr, "alarm-soak: COM1 did not open\n");
        return nullptr;
    }
    w.Check_Mark->setChecked(true);
    return f;
}

// Times each receive handler after its pause, which stays real: the sleeper
// sleeps as the default one does. `done` runs from a slot connected after the
// window's handler, so once that has returned.
void timeHandlers(frm_main &w, std::function<void(Clock::time_point end, double beyondMs)> done)
{
    struct Timing {
        bool inHandler = false;
        Clock::time_point pauseEnd;
    };
    auto timing = std::make_shared<Timing>();
    platform::Pause::install([timing](int ms) {
        timing->inHandler = true;
        QThread::msleep(static_cast<unsigned long>(ms));
        timing->pauseEnd = Clock::now();
    });
    QObject::connect(w.MSComm, &serial::SerialControl::OnComm, &w, [timing, done = std::move(done)] {
        const auto now = Clock::now();
        if (!std::exchange(timing->inHandler, false))
            return;
        done(now, std::chrono::duration<double, std::milli>(now - timing->pauseEnd).count());
    });
}

struct Notification {
    double at = 0;        // seconds since the start
    double beyondMs = 0;  // handler time after its pause
    qsizetype boxChars = 0;
    int phase = 1;
};

struct Repaint {
    double at = 0;
    double ms = 0;
    int phase = 1;
};

struct Sample {
    double at = 0;
    int phase = 1;
    double rssMiB = 0;
    qsizetype boxChars = 0;
    qsizetype logChars = 0;
    int notifications = 0;
    double maxBeyondMs = 0;
    double maxRepaintMs = 0;
    double cpuPerWall = 0;
};

class Soak {
public:
    Soak(SoakApplication &app, int seconds)
        : m_app(app)
        , m_seconds(seconds)
    {
    }
    ~Soak()
    {
        // the sleeper and the repaint timer point here
        platform::Pause::install({});
        m_app.onRepaint = nullptr;
    }
    Soak(const Soak &) = delete;
    Soak &operator=(const Soak &) = delete;
    int run();

private:
    bool setUp();
    void phase1(int ms);
    void phase2(int ms);
    bool drain();
    void press(QPushButton *button);
    void sample();
    int report();
    QString receivedStream() const { return m_cleared + m_f->window->Rev_Data->text(); }

    SoakApplication &m_app;
    const int m_seconds;
    std::unique_ptr<ConsoleFixture> m_f;
    Clock::time_point m_start;
    int m_phase = 0;

    // the unit's side, written on its thread
    std::mutex m_sentMutex;
    QByteArray m_sent;             // in the order the unit queued them
    std::atomic<bool> m_answering {false};
    std::uint32_t m_sequence = 0;  // unit thread in phase 1, main thread in phase 2

    // the console's side
    QString m_cleared;             // what each press emptied out of the box
    int m_presses = 0;
    std::vector<Notification> m_notifications;
    std::vector<Repaint> m_repaints;

    // samples
    std::vector<Sample> m_samples;
    std::size_t m_notificationsAtLastSample = 0;
    std::size_t m_repaintsAtLastSample = 0;
    double m_cpuAtLastSample = 0;
    double m_wallAtLastSample = 0;
    double m_cpuAtStart = 0;
    double m_threadCpuAtStart = 0;
    double m_rssAtStart = 0;
};

bool Soak::setUp()
{
    m_f = openConsole();
    if (!m_f)
        return false;
    frm_main &w = *m_f->window;
    // The play command sends what its lists chose: choose something.
    for (std::size_t k = 0; k < w.TXT_New1.size(); ++k)
        w.TXT_New1[k]->setText(QStringLiteral("0%1").arg(k % 2));

    timeHandlers(w, [this](Clock::time_point end, double beyondMs) {
        m_notifications.push_back({since(m_start, end), beyondMs, m_f->window->Rev_Data->text().size(), m_phase});
    });

    m_app.onRepaint = [this](double ms) {
        if (m_phase > 0)
            m_repaints.push_back({since(m_start), ms, m_phase});
    };

    m_f->unit->answerFrames([this](const QByteArray &) -> SimUnit::Reply {
        if (!m_answering)
            return {};
        const std::lock_guard lock(m_sentMutex);
        const QByteArray reply = numberedReply(1, m_sequence++);
        m_sent += reply;
        return {{reply, 0}};
    });
    return true;
}

void Soak::press(QPushButton *button)
{
    m_cleared += m_f->window->Rev_Data->text();
    ++m_presses;
    button->click();
}

void Soak::phase1(int ms)
{
    frm_main &w = *m_f->window;
    std::vector<QPushButton *> buttons;
    for (QPushButton *b : w.SG_Cmd)
        buttons.push_back(b);
    for (int i : {1, 2, 3, 4, 6, 9})
        buttons.push_back(w.V2_Cmd[static_cast<std::size_t>(i)]);
    for (QPushButton *b : w.Cmd_NEW1)
        buttons.push_back(b);
    // Uneven gaps, so that some presses come while a reply is still on its way.
    const int gaps[] = {20, 60, 150, 300, 110};

    m_phase = 1;
    m_answering = true;
    std::size_t next = 0;
    QEventLoop loop;
    QTimer presser;
    presser.setSingleShot(true);
    QObject::connect(&presser, &QTimer::timeout, &loop, [&] {
        press(buttons[next % buttons.size()]);
        presser.start(gaps[next % std::size(gaps)]);
        ++next;
    });
    presser.start(0);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    presser.stop();

    // Let the last request be framed and answered, then stop answering.
    runFor(500);
    m_answering = false;
    const qsizetype queued = [&] {
        const std::lock_guard lock(m_sentMutex);
        return m_sent.size();
    }();
    if (!m_f->unit->waitForSent(queued, 2000))
        std::fprintf(stderr, "alarm-soak: the unit did not send its phase 1 replies in time\n");
}

void Soak::phase2(int ms)
{
    m_phase = 2;
    const int count = ms / ReplyIntervalMs;
    SimUnit::Reply bursts;
    {
        const std::lock_guard lock(m_sentMutex);
        for (int i = 0; i < count; ++i) {
            const QByteArray reply = numberedReply(2, m_sequence++);
            m_sent += reply;
            bursts.append({reply, ReplyIntervalMs});
        }
    }
    // One scheduled train rather than sendEvery, so that each reply differs.
    m_f->unit->send(bursts);
    runFor(ms + ReplyIntervalMs);
}

bool Soak::drain()
{
    m_phase = 3;
    qsizetype total = 0;
    {
        const std::lock_guard lock(m_sentMutex);
        total = m_sent.size();
    }
    if (!m_f->unit->waitForSent(total, 5000))
        std::fprintf(stderr, "alarm-soak: the unit did not send everything in time\n");
    const qsizetype sent = m_f->unit->sentCount();
    // Everything the unit sent has been read and appended to the box.
    return runFor(10000, [&] { return receivedStream().size() >= 2 * sent; });
}

void Soak::sample()
{
    const double wall = since(m_start);
    const double cpu = cpuSeconds(RUSAGE_SELF);
    Sample s;
    s.at = wall;
    s.phase = m_phase;
    s.rssMiB = residentMiB();
    s.boxChars = m_f->window->Rev_Data->text().size();
    s.logChars = m_f->window->logText().size();
    s.notifications = static_cast<int>(m_notifications.size() - m_notificationsAtLastSample);
    for (std::size_t i = m_notificationsAtLastSample; i < m_notifications.size(); ++i)
        s.maxBeyondMs = std::max(s.maxBeyondMs, m_notifications[i].beyondMs);
    for (std::size_t i = m_repaintsAtLastSample; i < m_repaints.size(); ++i)
        s.maxRepaintMs = std::max(s.maxRepaintMs, m_repaints[i].ms);
    m_repaintsAtLastSample = m_repaints.size();
    s.cpuPerWall = wall > m_wallAtLastSample ? (cpu - m_cpuAtLastSample) / (wall - m_wallAtLastSample) : 0;
    m_notificationsAtLastSample = m_notifications.size();
    m_cpuAtLastSample = cpu;
    m_wallAtLastSample = wall;
    m_samples.push_back(s);
    std::printf("%7.1f  %5d  %8.1f  %9lld  %9lld  %6d  %9.2f  %11.2f  %7.3f\n", s.at, s.phase, s.rssMiB,
                static_cast<long long>(s.boxChars), static_cast<long long>(s.logChars), s.notifications,
                s.maxBeyondMs, s.maxRepaintMs, s.cpuPerWall);
    std::fflush(stdout);
}

int Soak::run()
{
    if (!setUp())
        return 2;
    m_start = Clock::now();
    m_cpuAtStart = m_cpuAtLastSample = cpuSeconds(RUSAGE_SELF);
    m_threadCpuAtStart = cpuSeconds(RUSAGE_THREAD);
    m_rssAtStart = residentMiB();

    std::printf("alarm-soak: %d s, phase 1 %d s (presses, each answered), phase 2 %d s (a reply every %d ms)\n",
                m_seconds, m_seconds / 3, m_seconds - m_seconds / 3, ReplyIntervalMs);
    std::printf("%7s  %5s  %8s  %9s  %9s  %6s  %9s  %11s  %7s\n", "t[s]", "phase", "RSS[MiB]", "box[chr]",
                "log[chr]", "notif", "max+[ms]", "repaint[ms]", "cpu/s");
    std::printf("  (max+: slowest handler after its pause in the interval; repaint: slowest window repaint)\n");
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [this] { sample(); });
    sampler.start(std::max(1, m_seconds / 12) * 1000);

    const int total = m_seconds * 1000;
    phase1(total / 3);
    phase2(total - total / 3);
    const bool drained = drain();
    sampler.stop();
    sample();
    if (!drained)
        std::fprintf(stderr, "alarm-soak: the console had not read everything after 10 s\n");
    return report();
}

void printNotifications(const char *name, const std::vector<Notification> &all, int phase)
{
    std::vector<Notification> these;
    std::copy_if(all.begin(), all.end(), std::back_inserter(these), [&](const Notification &n) { return n.phase == phase; });
    if (these.empty()) {
        std::printf("  %s: no notification\n", name);
        return;
    }
    std::vector<double> beyond;
    double sum = 0;
    for (const Notification &n : these) {
        beyond.push_back(n.beyondMs);
        sum += n.beyondMs;
    }
    std::sort(beyond.begin(), beyond.end());
    const auto slowest = std::max_element(these.begin(), these.end(),
                                          [](const Notification &a, const Notification &b) { return a.beyondMs < b.beyondMs; });
    const auto pick = [&](double q) { return beyond[std::min(beyond.size() - 1, static_cast<std::size_t>(q * static_cast<double>(beyond.size())))]; };
    std::printf("  %s: %zu notifications, beyond the pause: median %.2f ms, mean %.2f ms, p99 %.2f ms, "
                "slowest %.2f ms (at %.1f s, box %lld characters)\n",
                name, these.size(), pick(0.5), sum / static_cast<double>(these.size()), pick(0.99), slowest->beyondMs,
                slowest->at, static_cast<long long>(slowest->boxChars));
    // the first and last tenth, to show how the time moves as the box grows
    const std::size_t tenth = std::max<std::size_t>(1, these.size() / 10);
    double first = 0, last = 0;
    for (std::size_t i = 0; i < tenth; ++i) {
        first += these[i].beyondMs;
        last += these[these.size() - 1 - i].beyondMs;
    }
    std::printf("    first tenth: mean %.2f ms (box up to %lld characters); last tenth: mean %.2f ms (box up to %lld)\n",
                first / static_cast<double>(tenth), static_cast<long long>(these[tenth - 1].boxChars),
                last / static_cast<double>(tenth), static_cast<long long>(these.back().boxChars));
}

// The unit at the full line rate; see the comment at the top.
class LineRate {
public:
    static constexpr int BytesPerSecond = 11520; // 115200 baud, 10 bits a byte
    static constexpr int BurstMs = 25;           // 24 replies, 288 bytes, every 25 ms

    explicit LineRate(int seconds)
        : m_seconds(seconds)
    {
    }
    ~LineRate()
    {
        platform::Pause::install({});
        if (m_watcher.joinable()) {
            m_watching = false;
            m_watcher.join();
        }
    }
    LineRate(const LineRate &) = delete;
    LineRate &operator=(const LineRate &) = delete;
    int run();

private:
    QString receivedStream() const { return m_cleared + m_f->window->Rev_Data->text(); }
    void watchRequests();

    const int m_seconds;
    std::unique_ptr<ConsoleFixture> m_f;
    Clock::time_point m_start;
    QByteArray m_sent;
    QString m_cleared;

    std::vector<Notification> m_notifications;

    // press times (main thread) and arrival of each request at the unit (watcher)
    std::vector<Clock::time_point> m_pressedAt;
    std::mutex m_arrivalMutex;
    std::vector<Clock::time_point> m_arrivedAt;
    std::atomic<bool> m_watching {true};
    std::thread m_watcher;
};

// The unit's side: the first byte of each request, the moment it arrives.
void LineRate::watchRequests()
{
    qsizetype seen = 0;
    while (m_watching) {
        if (!m_f->unit->waitForReceived(seen + 1, 50))
            continue;
        const auto now = Clock::now();
        {
            const std::lock_guard lock(m_arrivalMutex);
            m_arrivedAt.push_back(now);
        }
        // the rest of the frame follows at once; presses are seconds apart
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        seen = m_f->unit->received().size();
    }
}

int LineRate::run()
{
    m_f = openConsole();
    if (!m_f)
        return 2;
    frm_main &w = *m_f->window;
    timeHandlers(w, [this](Clock::time_point end, double beyondMs) {
        m_notifications.push_back({since(m_start, end), beyondMs, m_f->window->Rev_Data->text().size(), 1});
    });

    // The whole run's replies, scheduled at the line rate from now on.
    const int bursts = m_seconds * 1000 / BurstMs;
    const int repliesPerBurst = BytesPerSecond * BurstMs / 1000 / 12;
    SimUnit::Reply train;
    std::uint32_t sequence = 0;
    for (int b = 0; b < bursts; ++b) {
        QByteArray burst;
        for (int r = 0; r < repliesPerBurst; ++r)
            burst += numberedReply(3, sequence++);
        m_sent += burst;
        train.append({burst, b == 0 ? 0 : BurstMs});
    }
    std::printf("alarm-soak --line-rate: %d s of 12-byte replies at %d bytes a second; presses at %d s and %d s\n",
                m_seconds, BytesPerSecond, m_seconds / 6, m_seconds / 3);
    std::fflush(stdout);

    m_watcher = std::thread([this] { watchRequests(); });
    const double cpuAtStart = cpuSeconds(RUSAGE_SELF);
    m_start = Clock::now();
    m_f->unit->send(train);

    for (int at : {m_seconds * 1000 / 6, m_seconds * 1000 / 3}) {
        const auto pressAt = m_start + std::chrono::milliseconds(at);
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(pressAt - Clock::now());
        QTimer::singleShot(wait, Qt::PreciseTimer, &w, [this, pressAt] {
            m_pressedAt.push_back(pressAt); // the operator's moment, however late the window takes it
            m_cleared += m_f->window->Rev_Data->text();
            m_f->window->SG_Cmd[0]->click();
        });
    }
    runFor(m_seconds * 1000);
    const double wall = since(m_start);
    const std::vector<Notification> inTime = m_notifications;
    const qsizetype readInTime = receivedStream().size() / 2;
    const double cpu = cpuSeconds(RUSAGE_SELF) - cpuAtStart;
    const qsizetype boxAtEnd = m_f->window->Rev_Data->text().size();

    // Let the console read what the unit still holds, then check the stream.
    const bool allSent = m_f->unit->waitForSent(m_sent.size(), 60000);
    const bool drained = runFor(60000, [&] { return receivedStream().size() >= 2 * m_f->unit->sentCount(); });
    const qsizetype sentCount = m_f->unit->sentCount();
    const QString expected = FrameText::fromBytes(m_sent.left(sentCount));
    const QString received = receivedStream();
    // Read late is not lost: what was read must be the start of what was sent.
    const bool inOrder = expected.startsWith(received);
    const bool same = inOrder && expected.size() == received.size();

    std::printf("\nsummary\n");
    // What the line carried by then: the unit's schedule ends at the run's end.
    const double offered = std::min(static_cast<double>(m_sent.size()), wall * BytesPerSecond);
    std::printf("  intake: %lld bytes read in %.1f s, %.1f %% of the %.0f bytes the line carried at its rate\n",
                static_cast<long long>(readInTime), wall, 100.0 * static_cast<double>(readInTime) / offered, offered);
    std::printf("  receive box at the end: %lld characters\n", static_cast<long long>(boxAtEnd));
    {
        const std::lock_guard lock(m_arrivalMutex);
        for (std::size_t i = 0; i < m_pressedAt.size(); ++i) {
            if (i < m_arrivedAt.size())
                std::printf("  press %zu at %.1f s: frame at the unit after %.0f ms\n", i + 1, since(m_start, m_pressedAt[i]),
                            std::chrono::duration<double, std::milli>(m_arrivedAt[i] - m_pressedAt[i]).count());
            else
                std::printf("  press %zu at %.1f s: no frame reached the unit\n", i + 1, since(m_start, m_pressedAt[i]));
        }
    }
    printNotifications("line rate", inTime, 1);
    std::printf("  CPU: %.3f s per wall second\n", cpu / wall);
    // a reader's bridge (AT-SPI on xcb) turns this on; offscreen it stays off
    std::printf("  accessibility: %s\n", QAccessible::isActive() ? "active" : "inactive");
    std::printf("  stream: %s; %lld of %lld bytes sent, %lld read%s\n",
                inOrder ? "every byte read once and in order" : "MISMATCH", static_cast<long long>(sentCount),
                static_cast<long long>(m_sent.size()), static_cast<long long>(received.size() / 2),
                allSent && drained ? "" : " (not all in time)");
    const bool pass = same && allSent && drained;
    std::printf("  result: %s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}

int Soak::report()
{
    const double wall = since(m_start);
    const double cpu = cpuSeconds(RUSAGE_SELF) - m_cpuAtStart;
    const double threadCpu = cpuSeconds(RUSAGE_THREAD) - m_threadCpuAtStart;

    const qsizetype sentCount = m_f->unit->sentCount();
    QByteArray sent;
    {
        const std::lock_guard lock(m_sentMutex);
        sent = m_sent;
    }
    const QString expected = FrameText::fromBytes(sent.left(sentCount));
    const QString received = receivedStream();

    qsizetype firstDiff = -1;
    for (qsizetype i = 0; i < std::min(expected.size(), received.size()); ++i)
        if (expected[i] != received[i]) {
            firstDiff = i;
            break;
        }
    const bool same = firstDiff < 0 && expected.size() == received.size();
    const bool allSent = sentCount == sent.size();

    const QString box = m_f->window->Rev_Data->text();

    std::printf("\nsummary\n");
    std::printf("  wall %.1f s; presses %d; frames the unit received %lld; dialogs shown %lld\n", wall, m_presses,
                static_cast<long long>(m_f->unit->frames().size()), static_cast<long long>(m_f->dialogs.shown().size()));
    std::printf("  unit queued %lld bytes, sent %lld; console received %lld bytes (%lld emptied by presses, %lld in the box)\n",
                static_cast<long long>(sent.size()), static_cast<long long>(sentCount),
                static_cast<long long>(received.size() / 2), static_cast<long long>(m_cleared.size() / 2),
                static_cast<long long>(box.size() / 2));
    if (same)
        std::printf("  stream: every byte received once and in order\n");
    else if (firstDiff >= 0)
        // shown from the start of the reply it falls in
        std::printf("  stream: MISMATCH at byte %lld: sent %s, received %s\n", static_cast<long long>(firstDiff / 2),
                    qPrintable(expected.mid(firstDiff / 24 * 24, 24)), qPrintable(received.mid(firstDiff / 24 * 24, 24)));
    else
        std::printf("  stream: MISMATCH in length: %lld bytes sent, %lld received\n",
                    static_cast<long long>(expected.size() / 2), static_cast<long long>(received.size() / 2));
    printNotifications("phase 1", m_notifications, 1);
    printNotifications("phase 2", m_notifications, 2);
    for (int phase : {1, 2}) {
        std::vector<double> ms;
        for (const Repaint &r : m_repaints)
            if (r.phase == phase)
                ms.push_back(r.ms);
        if (ms.empty())
            continue;
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (double m : ms)
            sum += m;
        std::printf("  phase %d repaints: %zu, median %.2f ms, mean %.2f ms, slowest %.2f ms\n", phase, ms.size(),
                    ms[ms.size() / 2], sum / static_cast<double>(ms.size()), ms.back());
    }
    std::printf("  CPU: %.3f s per wall second (whole process, unit thread included), %.3f on the window's thread\n",
                cpu / wall, threadCpu / wall);
    const auto middle = m_samples.empty() ? 0.0 : m_samples[m_samples.size() / 2].rssMiB;
    std::printf("  accessibility: %s\n", QAccessible::isActive() ? "active" : "inactive");
    std::printf("  memory: RSS at start %.1f MiB, middle %.1f MiB, end %.1f MiB; peak (ru_maxrss) %.1f MiB\n",
                m_rssAtStart, middle, residentMiB(), peakMiB());
    std::printf("  result: %s\n", same && allSent ? "PASS" : "FAIL");
    return same && allSent ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SoakApplication app(argc, argv);
    platform::installFonts();
    platform::installQtTranslation();
    QStringList args = app.arguments().mid(1);
    const bool lineRate = args.removeAll(QStringLiteral("--line-rate")) > 0;
    int seconds = lineRate ? 30 : 60;
    if (!args.isEmpty()) {
        bool ok = false;
        seconds = args.front().toInt(&ok);
        if (!ok || seconds < (lineRate ? 6 : 3) || args.size() > 1) {
            std::fprintf(stderr, "usage: alarm-soak [seconds]               (at least 3, default 60)\n"
                                 "       alarm-soak --line-rate [seconds]   (at least 6, default 30)\n");
            return 2;
        }
    }
    if (lineRate) {
        LineRate run(seconds);
        return run.run();
    }
    Soak soak(app, seconds);
    return soak.run();
}
