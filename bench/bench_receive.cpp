// The console's receive path without its 100 ms pause: bytes written to the
// far end of a pseudo-terminal until the window's handler has logged them,
// and the pieces of that handler on their own.
#include "ConsoleFixture.h"

#include "console/Explanations.h"
#include "console/FrameText.h"
#include "platform/clock/Pause.h"
#include "platform/serial/SerialControl.h"
#include "platform/text/Fonts.h"
#include "platform/text/QtTranslation.h"
#include "platform/text/TextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// When the handler last reached its pause, which the bench makes zero.
Clock::time_point g_pauseReached;

// A 12-byte reply: address, function 03, eight data bytes, CRC.
QByteArray twelveByteReply()
{
    FrameText::FrameBytes bytes {0x01, 0x03, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    const std::uint16_t crc = FrameText::crc16(bytes, 9);
    bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Frame text of earlier replies, cut to the given number of characters.
QString heldText(int characters)
{
    const QString one = FrameText::fromBytes(twelveByteReply());
    QString text;
    while (text.size() < characters)
        text += one;
    return text.left(characters);
}

// Bytes in at the far end -> the window's handler has appended and logged
// them. The box is set to `held` characters before each reply, as if so many
// had come since the last command.
void receiveThroughPty(benchmark::State &state, int held, bool explain)
{
    ConsoleFixture f;
    if (!f.isValid()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    f.open();
    if (!f.window->MSComm->PortOpen()) {
        state.SkipWithError("COM1 did not open");
        return;
    }
    f.window->Check_Mark->setChecked(explain);

    const QByteArray reply = twelveByteReply();
    const QString before = heldText(held);
    const qsizetype expected = before.size() + 2 * reply.size();
    bool logged = false;
    // Connected after the window's own handler, so it runs once that returned.
    QObject::connect(f.window->MSComm, &serial::SerialControl::OnComm, f.window.get(),
                     [&] { logged = f.window->Rev_Data->text().size() == expected; });

    // Runs what is pending (repaints above all); its time.
    const auto settle = [] {
        const auto start = Clock::now();
        QEventLoop loop;
        while (loop.processEvents(QEventLoop::AllEvents)) {
        }
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    // One reply, from the write to the handler's return; false if no log
    // line came within 2 s.
    Clock::time_point start;
    const auto receiveOne = [&] {
        f.window->Rev_Data->setText(before);
        logged = false;
        settle();
        start = Clock::now();
        if (::write(f.pair.masterFd(), reply.constData(), static_cast<size_t>(reply.size())) != reply.size())
            return false;
        while (!logged) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (Clock::now() - start > std::chrono::seconds(2))
                return false;
        }
        return true;
    };
    double toHandler = 0, repaint = 0;
    for (auto _ : state) {
        if (!receiveOne()) {
            state.SkipWithError("no log line within 2 s");
            return;
        }
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        toHandler += std::chrono::duration<double, std::micro>(g_pauseReached - start).count();
        repaint += settle();
    }
    // Of each iteration, the part until the handler ran (pty, event loop,
    // serial control), and, not counted in the time, the repaint that follows.
    state.counters["to_handler_us"] = benchmark::Counter(toHandler, benchmark::Counter::kAvgIterations);
    state.counters["repaint_after_us"] = benchmark::Counter(repaint, benchmark::Counter::kAvgIterations);
    // Once more on an empty log, which the 42-line rule may have emptied
    // between the receive line and its explanation, to see what was logged.
    f.window->Txt_Info->clear();
    if (!receiveOne() || f.window->logText().section(QStringLiteral("\r\n"), 0, 0) !=
                             QStringLiteral("→收到数据：") + before + FrameText::fromBytes(reply))
        state.SkipWithError("the log line is not the reply");
    state.SetBytesProcessed(state.iterations() * reply.size());
}

void BM_FromBytes(benchmark::State &state)
{
    const QByteArray reply = twelveByteReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(FrameText::fromBytes(reply));
}

void BM_ReplyExplanation(benchmark::State &state)
{
    const QString text = heldText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Explanations::reply(text));
}

// A shown window of its own, as the log's line count needs a laid-out box.
struct ShownWindow {
    ShownWindow()
    {
        window.show();
        ok = QTest::qWaitForWindowExposed(&window);
    }
    frm_main window;
    bool ok = false;
};

// One receive log line, the log filling and being emptied by its 42-line
// rule as it would in use.
void BM_AddInfo(benchmark::State &state)
{
    ShownWindow w;
    if (!w.ok) {
        state.SkipWithError("window not exposed");
        return;
    }
    const QString line = QStringLiteral("→收到数据：") + heldText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        w.window.Add_Info(line, 0);
}

// What the handler does after its pause, with the bytes already in hand:
// frame text, box append, log line, reply explanation.
void BM_HandlerPieces(benchmark::State &state)
{
    ShownWindow w;
    if (!w.ok) {
        state.SkipWithError("window not exposed");
        return;
    }
    const QByteArray reply = twelveByteReply();
    const QString before = heldText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        w.window.Rev_Data->setText(before);
        state.ResumeTiming();
        w.window.Rev_Data->setText(w.window.Rev_Data->text() + FrameText::fromBytes(reply));
        w.window.Add_Info(QStringLiteral("→收到数据：") + w.window.Rev_Data->text(), 0);
        for (const Explanations::Line &line : Explanations::reply(w.window.Rev_Data->text()))
            w.window.Add_Info(line.text, static_cast<short>(line.mode));
    }
}

} // namespace

BENCHMARK_CAPTURE(receiveThroughPty, empty_box, 0, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(receiveThroughPty, empty_box_explained, 0, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(receiveThroughPty, box_2KB, 2048, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(receiveThroughPty, box_2KB_explained, 2048, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FromBytes);
BENCHMARK(BM_ReplyExplanation)->Arg(24)->Arg(2048 + 24);
BENCHMARK(BM_AddInfo)->Arg(24)->Arg(2048 + 24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandlerPieces)->Arg(0)->Arg(2048)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installFonts();
    platform::installQtTranslation();
    // The handler's pause is what is left out; its code path stays.
    platform::Pause::install([](int) { g_pauseReached = Clock::now(); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
