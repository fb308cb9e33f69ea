// The simulator's thread: requests in, replies and unasked frames out, faults applied.

#include "sim/InstrumentSimulator.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

namespace velora::sim {

namespace {

using namespace std::chrono_literals;

// Maps a termios speed constant to its rate in bits per second, or 0 for any speed not in the
// table; a 0 rate fails a listed-baud check unless 0 is listed, and it turns pacing off in
// ByteTime.
std::int32_t BaudOf(speed_t speed) {
    static constexpr std::array<std::pair<speed_t, std::int32_t>, 13> kRates = {{
        {B110, 110},
        {B150, 150},
        {B300, 300},
        {B600, 600},
        {B1200, 1200},
        {B1800, 1800},
        {B2400, 2400},
        {B4800, 4800},
        {B9600, 9600},
        {B19200, 19200},
        {B38400, 38400},
        {B57600, 57600},
        {B115200, 115200},
    }};
    for (const auto& [constant, rate] : kRates) {
        if (constant == speed)
            return rate;
    }
    return 0;
}

}  // namespace

// m_fault starts as the script's own fault, so that fault holds from the first turn; the link
// responder exists only when the script carries link settings.
InstrumentSimulator::InstrumentSimulator(SimScript script)
    : m_script(std::move(script)), m_pty(PtyPair::Create()), m_fault(m_script.fault) {
    if (m_script.link)
        m_link.emplace(*m_script.link);
}

// The thread is joined before members are destroyed, since Run uses them until it sees m_stop.
InstrumentSimulator::~InstrumentSimulator() {
    Stop();
}

QString InstrumentSimulator::SlavePath() const {
    return m_pty ? m_pty->SlavePath() : QString();
}

// Takes m_mutex, and std::mutex does not recurse, so the simulator's thread must not call this
// while holding the lock; LineAccepted and ByteTime call it before locking.
std::optional<termios> InstrumentSimulator::SlaveSettings() const {
    std::lock_guard lock(m_mutex);
    return m_pty ? m_pty->SlaveSettings() : std::nullopt;
}

// Does nothing when the pseudo-terminal failed or the thread already runs. Lines and frame state
// are reloaded from the script each time, so a restart begins the switches and unasked frames
// afresh: frames without a startAfter first send one period after now, the others wait for their
// request.
void InstrumentSimulator::Start() {
    if (!m_pty || m_thread.joinable())
        return;
    const auto now = Clock::now();
    m_lines = m_script.lines;
    m_nextFrame.clear();
    m_frameTurns.assign(m_script.unsolicited.size(), 0);
    m_framesStarted.clear();
    for (const auto& frame : m_script.unsolicited)
        m_framesStarted.push_back(frame.startAfter.isEmpty());
    for (const auto& frame : m_script.unsolicited) {
        m_nextFrame.push_back(now + std::chrono::milliseconds(frame.periodMs));
    }
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

// The thread checks m_stop once per turn, and each turn waits at most about a millisecond in poll,
// so join returns soon.
void InstrumentSimulator::Stop() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void InstrumentSimulator::SetFault(const FaultSetting& fault) {
    std::lock_guard lock(m_mutex);
    m_fault = fault;
}

// Queued with the current time behind anything already in m_out, so it leaves at a write turn
// after the items queued before it.
void InstrumentSimulator::Inject(const QByteArray& bytes) {
    std::lock_guard lock(m_mutex);
    m_out.push_back({bytes, Clock::now()});
}

std::vector<std::vector<double>> InstrumentSimulator::LinkLists() const {
    std::lock_guard lock(m_mutex);
    return m_link ? m_link->Received() : std::vector<std::vector<double>>{};
}

std::vector<QByteArray> InstrumentSimulator::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

// Each turn applies a pending hang-up, reads and answers requests, queues due unasked frames and
// writes what is due, then waits in poll.
void InstrumentSimulator::Run() {
    while (!m_stop) {
        const auto now = Clock::now();
        {
            std::lock_guard lock(m_mutex);
            // A hang-up happens once; nothing clears m_hungUp, so afterwards the thread only idles
            // until Stop.
            if (m_fault.fault == Fault::HangUp && !m_hungUp) {
                m_pty->HangUp();
                m_hungUp = true;
            }
        }
        if (m_hungUp) {
            std::this_thread::sleep_for(1ms);
            continue;
        }
        ReadRequests(now);
        SendUnsolicited(now);
        WriteDue(now);
        bool due = false;
        {
            std::lock_guard lock(m_mutex);
            // Checked with a fresh time, so an item that fell due during this turn's work already
            // asks poll for POLLOUT.
            due = !m_out.empty() && m_out.front().notBefore <= Clock::now();
        }
        // Timeout 1 ms: poll returns early on input, or on room to write only when output is due;
        // otherwise the loop ticks each millisecond.
        pollfd p{m_pty->Master(), static_cast<short>(POLLIN | (due ? POLLOUT : 0)), 0};
        ::poll(&p, 1, 1);
        // A paced line must not spin on a writable master between two of its bytes.
        if (due && m_script.paced && (p.revents & POLLIN) == 0) {
            std::this_thread::sleep_for(100us);
        }
    }
}

void InstrumentSimulator::ReadRequests(Clock::time_point now) {
    std::array<char, 4096> buf;
    for (;;) {
        // Drains the master until read returns 0 or fails. Bytes gather in m_input across turns,
        // since one request may arrive over several reads.
        const ssize_t n = ::read(m_pty->Master(), buf.data(), buf.size());
        if (n <= 0)
            break;
        const QByteArray bytes(buf.data(), n);
        m_input.append(bytes);
        std::lock_guard lock(m_mutex);
        // Echo queues each chunk back as it was read; Answer then withholds the script's reply.
        if (m_fault.fault == Fault::Echo)
            m_out.push_back({bytes, now});
    }
    // In link mode the responder parses packets straight from m_input, and no text requests are
    // split out.
    if (m_link) {
        AnswerLink(now);
        return;
    }
    // A request first starts any frames waiting for it, so their timing counts from this turn.
    while (const auto request = TakeRequest(m_script, m_input)) {
        StartFramesAfter(*request, now);
        Answer(*request, now);
    }
    // A script that never sees its request ending must not hold the line's bytes for ever.
    if (m_input.size() > 4096)
        m_input.clear();
}

// Every request is recorded, even under a fault that answers nothing. The fault is copied under
// the lock, so a SetFault from the caller applies from the next request, not partway through one.
void InstrumentSimulator::Answer(const QByteArray& request, Clock::time_point now) {
    FaultSetting fault;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        fault = m_fault;
    }
    // The line check runs before the switch below, so a request that switches lines is judged at
    // the old settings; the switch still applies when no rule matches.
    if (!LineAccepted() || fault.fault == Fault::Silence || fault.fault == Fault::Echo)
        return;
    const ReplyRule* match = FindRule(m_script, request);
    if (const SimLine* line = SwitchedLine(m_script, request))
        m_lines = {*line};
    if (!match)
        return;
    QByteArray reply = match->reply;
    // A cycling rule's turn is kept per rule pointer in m_turns: with three replies, the fourth
    // match has turn 3 and gets cycle[0] again (3 % 3).
    if (!match->cycle.empty()) {
        std::size_t& turn = m_turns[match];
        reply = match->cycle[turn % match->cycle.size()];
        ++turn;
    }
    auto at = now;
    QueueFaulted(reply, fault, at);
    // Pauses add up: pauses of 100 and 50 put the follow-ups at now+100 ms and now+150 ms, and
    // each is faulted like the first reply.
    for (const auto& [pauseMs, more] : match->then) {
        at += std::chrono::milliseconds(pauseMs);
        QueueFaulted(more, fault, at);
    }
}

void InstrumentSimulator::QueueFaulted(QByteArray reply, const FaultSetting& fault,
                                       Clock::time_point at) {
    switch (fault.fault) {
        case Fault::WrongId:
            // Whatever was due is replaced whole by the fault's wrongReply.
            reply = fault.wrongReply;
            break;
        case Fault::Garbage:
            for (char& c : reply) {
                // A linear congruential step whose bits 16 to 23 become each byte. The state
                // carries over between calls, so successive garbled replies differ.
                m_noise = m_noise * 1103515245u + 12345u;
                c = static_cast<char>((m_noise >> 16) & 0xFF);
            }
            break;
        case Fault::NoTerminator:
            // Drops the last byte; an empty reply stays empty and is then not queued.
            reply.chop(1);
            break;
        case Fault::Burst: {
            QByteArray burst;
            // Builds size-1 cycling digits followed by the reply's last byte: size 5 gives "0123"
            // plus that byte, and a size of 1 or less leaves only the last byte.
            for (int i = 0; i + 1 < fault.size; ++i)
                burst.append(static_cast<char>('0' + i % 10));
            if (!reply.isEmpty())
                burst.append(reply.back());
            reply = burst;
            break;
        }
        case Fault::Split: {
            // A size below 1 counts as 1. A 10-byte reply with size 4 and gapMs 20 goes out as 4,
            // 4 and 2 bytes at at, at+20 ms and at+40 ms; the return keeps the whole reply from
            // being queued again.
            const int part = std::max(1, fault.size);
            for (qsizetype i = 0; i < reply.size(); i += part) {
                QueueReply(reply.mid(i, part), at);
                at += std::chrono::milliseconds(fault.gapMs);
            }
            return;
        }
        default:
            break;
    }
    QueueReply(reply, at);
}

void InstrumentSimulator::AnswerLink(Clock::time_point now) {
    std::vector<QByteArray> replies;
    Fault fault;
    {
        std::lock_guard lock(m_mutex);
        // m_link is used under m_mutex because LinkLists reads its lists from the caller's thread.
        replies = m_link->Take(m_input);
        fault = m_fault.fault;
    }
    // Only Silence and a refused line hold link replies back; the other faults leave them
    // untouched, and all replies from one read share the same time.
    if (!LineAccepted() || fault == Fault::Silence)
        return;
    for (const QByteArray& reply : replies)
        QueueReply(reply, now);
}

void InstrumentSimulator::QueueReply(const QByteArray& reply, Clock::time_point notBefore) {
    // Empty items are dropped, so the out queue never holds an item with nothing to write.
    if (reply.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    m_out.push_back({reply, notBefore});
}

void InstrumentSimulator::StartFramesAfter(const QByteArray& request, Clock::time_point now) {
    for (std::size_t i = 0; i < m_script.unsolicited.size(); ++i) {
        const auto& frame = m_script.unsolicited[i];
        // A frame starts only if it has not started yet and its startAfter equals the request
        // exactly. A repeat of the request does not reset it, and the first frame leaves one
        // period after the request.
        if (m_framesStarted[i] || frame.startAfter != request)
            continue;
        m_framesStarted[i] = true;
        m_nextFrame[i] = now + std::chrono::milliseconds(frame.periodMs);
    }
}

void InstrumentSimulator::SendUnsolicited(Clock::time_point now) {
    FaultSetting fault;
    {
        std::lock_guard lock(m_mutex);
        fault = m_fault;
    }
    for (std::size_t i = 0; i < m_script.unsolicited.size(); ++i) {
        if (now < m_nextFrame[i] || !m_framesStarted[i])
            continue;
        const auto period = std::chrono::milliseconds(m_script.unsolicited[i].periodMs);
        // Keeps frames on the period grid. If the thread fell more than a period behind, the next
        // frame is due at once, not a burst of every missed one.
        m_nextFrame[i] = std::max(m_nextFrame[i] + period, now);
        // A meter that sends on its own is faulted like one that answers: its frames are
        // garbled, cut, split or replaced (an echo has nothing of its own to send back).
        if (fault.fault != Fault::Silence && LineAccepted()) {
            const auto& frames = m_script.unsolicited[i].frames;
            // The cycle index advances only when a frame is queued, so frames held back by Silence
            // or a refused line are not skipped.
            QueueFaulted(frames[m_frameTurns[i]++ % frames.size()], fault, now);
        }
    }
}

bool InstrumentSimulator::LineAccepted() const {
    // With neither a baud list nor a line list, any setting passes without reading the slave.
    // Otherwise the output speed must be listed, when a list exists, and LineMatches must accept
    // it with 2 stop bits when CSTOPB is set, else 1.
    if (m_script.bauds.empty() && m_lines.empty())
        return true;
    const auto settings = SlaveSettings();
    if (!settings)
        return false;
    const std::int32_t rate = BaudOf(cfgetospeed(&*settings));
    const bool baudListed =
        m_script.bauds.empty() ||
        std::find(m_script.bauds.begin(), m_script.bauds.end(), rate) != m_script.bauds.end();
    return baudListed && LineMatches(m_lines, rate, (settings->c_cflag & CSTOPB) ? 2 : 1);
}

// Returns the time one character takes: a start bit, the CSIZE data bits, a parity bit under
// PARENB, and one or two stop bits. At 9600 baud with 8N1 that is 10 bits, about 1.04 ms; it is
// zero when settings are missing or the speed is unknown.
InstrumentSimulator::Clock::duration InstrumentSimulator::ByteTime() const {
    const auto settings = SlaveSettings();
    if (!settings)
        return {};
    const std::int32_t rate = BaudOf(cfgetospeed(&*settings));
    if (rate <= 0)
        return {};
    const tcflag_t size = settings->c_cflag & CSIZE;
    int bits = 1 + (size == CS5 ? 5 : size == CS6 ? 6 : size == CS7 ? 7 : 8);
    bits += (settings->c_cflag & PARENB) ? 1 : 0;
    bits += (settings->c_cflag & CSTOPB) ? 2 : 1;
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(bits) / rate));
}

void InstrumentSimulator::WriteDue(Clock::time_point now) {
    // ByteTime is read before locking because it goes through SlaveSettings, which locks the same
    // mutex.
    const Clock::duration byteTime = m_script.paced ? ByteTime() : Clock::duration{};
    std::lock_guard lock(m_mutex);
    while (!m_out.empty() && m_out.front().notBefore <= now) {
        OutItem& item = m_out.front();
        qsizetype count = item.bytes.size();
        if (byteTime.count() > 0) {
            // m_paceTime is when the next paced byte may leave. When it lies more than 1 ms in the
            // past the line sat idle, so pacing restarts from now and no stored-up backlog goes
            // out at once.
            if (m_paceTime + 1ms < now)
                m_paceTime = now;  // the line was idle
            if (now < m_paceTime)
                break;
            // The bytes allowed so far, plus one: with byteTime 1.04 ms and 3 ms elapsed, 2 + 1 =
            // 3 bytes go now.
            count = std::min<qsizetype>(count, (now - m_paceTime) / byteTime + 1);
        }
        const ssize_t n =
            ::write(m_pty->Master(), item.bytes.constData(), static_cast<std::size_t>(count));
        if (n <= 0)
            break;  // the slave's buffer is full; try again at the next turn
        if (byteTime.count() > 0)
            m_paceTime += n * byteTime;
        item.bytes.remove(0, n);
        if (item.bytes.isEmpty())
            m_out.pop_front();
        // A short write means the slave took no more, so the rest waits for a later turn.
        if (n < count)
            break;
    }
}

}  // namespace velora::sim
