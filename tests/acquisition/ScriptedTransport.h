#pragma once
// An in-memory serial line with virtual time: bytes arrive at given clock times, writes are
// recorded, and failures can be scripted. The test keeps the line; the serial layer owns the
// transport that reads it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "acquisition/ByteQueue.h"
#include "acquisition/ISerialTransport.h"
#include "core/IClock.h"
#include "core/StoreLimits.h"

namespace velora::test {

struct ScriptedLine {
    explicit ScriptedLine(const core::IClock& c) : clock(&c) {}

    // Kept in time order, so an answer scheduled from a write may come before later chatter.
    void Arrive(std::int64_t atMs, const QByteArray& bytes) {
        const auto later =
            std::upper_bound(arrivals.begin(), arrivals.end(), atMs,
                             [](std::int64_t t, const std::pair<std::int64_t, QByteArray>& a) {
                                 return t < a.first;
                             });
        arrivals.insert(later, {atMs, bytes});
    }

    const core::IClock* clock;
    std::deque<std::pair<std::int64_t, QByteArray>> arrivals;  // in time order
    acquisition::ByteQueue queue{core::ReceiveBufferSize};
    QByteArray written;
    std::vector<acquisition::LineRequest> applied;
    acquisition::LineOutcome lineOutcome;
    std::optional<acquisition::WriteOutcome> writeOutcome;  // replaces a good write
    std::function<void(const QByteArray&)> onWrite;         // e.g. schedules an answer
    int pumps = 0;                                          // BytesWaiting calls
    bool open = false;
    bool hungUp = false;  // the instrument's end is gone, as a device reports it
};

class ScriptedTransport final : public acquisition::ISerialTransport {
  public:
    explicit ScriptedTransport(std::shared_ptr<ScriptedLine> line) : m_line(std::move(line)) {
        m_line->open = true;
    }
    ~ScriptedTransport() override { m_line->open = false; }

    acquisition::LineOutcome ApplyLine(const acquisition::LineRequest& request) override {
        m_line->applied.push_back(request);
        return m_line->lineOutcome;
    }
    std::int32_t BytesWaiting() override {
        ++m_line->pumps;
        auto& arrivals = m_line->arrivals;
        while (!arrivals.empty() && arrivals.front().first <= m_line->clock->NowMs()) {
            const QByteArray& bytes = arrivals.front().second;
            m_line->queue.Push({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size())});
            arrivals.pop_front();
        }
        return m_line->queue.Size();
    }
    std::int32_t Read(std::span<std::uint8_t> dest) override { return m_line->queue.Pop(dest); }
    void Unread(std::span<const std::uint8_t> bytes) override { m_line->queue.PushFront(bytes); }
    bool HungUp() override { return m_line->hungUp; }
    acquisition::WriteOutcome Write(std::span<const std::uint8_t> bytes) override {
        const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<qsizetype>(bytes.size()));
        if (m_line->writeOutcome) {
            const auto outcome = *m_line->writeOutcome;
            m_line->written += data.left(outcome.written);
            return outcome;
        }
        m_line->written += data;
        if (m_line->onWrite)
            m_line->onWrite(data);
        return {true, static_cast<std::int32_t>(bytes.size()), 0};
    }

  private:
    std::shared_ptr<ScriptedLine> m_line;
};

// Devices by path. A path without a line does not exist; a line already open refuses a
// second opener, as an exclusive device does.
class ScriptedDevices final : public acquisition::ISerialDevices {
  public:
    explicit ScriptedDevices(const core::IClock& clock) : m_clock(clock) {}

    std::shared_ptr<ScriptedLine> AddLine(const QString& path) {
        auto line = std::make_shared<ScriptedLine>(m_clock);
        lines[path] = line;
        return line;
    }

    QString EnvironmentPath(int comNumber) const override {
        const auto it = environment.find(comNumber);
        return it == environment.end() ? QString() : it->second;
    }
    QStringList ExistingDevices() const override { return existing; }
    acquisition::OpenResult Open(const QString& path) override {
        acquisition::OpenResult result;
        if (setupFails.contains(path)) {
            result.status = acquisition::OpenStatus::SetupFailed;
            return result;
        }
        const auto it = lines.find(path);
        if (it == lines.end() || it->second->open)
            return result;
        result.status = acquisition::OpenStatus::Ok;
        result.transport = std::make_unique<ScriptedTransport>(it->second);
        return result;
    }

    std::map<QString, std::shared_ptr<ScriptedLine>> lines;
    std::map<int, QString> environment;
    QStringList existing;
    QStringList setupFails;

  private:
    const core::IClock& m_clock;
};

}  // namespace velora::test
