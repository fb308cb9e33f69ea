#pragma once
// An open serial device on Linux: exclusive, raw, non-blocking. Every poll drains what the
// kernel holds into an input queue of the driver's size, since the kernel keeps only about
// 4 KB and a long logger dump would otherwise be lost between polls.

#include <termios.h>

#include <QString>

#include "acquisition/ByteQueue.h"
#include "acquisition/ISerialTransport.h"

namespace velora::platform {

class TermiosTransport final : public acquisition::ISerialTransport {
  public:
    // Opens path for exclusive use; the transport is set only when the status is Ok.
    static acquisition::OpenResult Open(const QString& path);
    ~TermiosTransport() override;
    TermiosTransport(const TermiosTransport&) = delete;
    TermiosTransport& operator=(const TermiosTransport&) = delete;

    acquisition::LineOutcome ApplyLine(const acquisition::LineRequest& request) override;
    std::int32_t BytesWaiting() override;
    std::int32_t Read(std::span<std::uint8_t> dest) override;
    void Unread(std::span<const std::uint8_t> bytes) override { m_input.PushFront(bytes); }
    acquisition::WriteOutcome Write(std::span<const std::uint8_t> bytes) override;
    bool AwaitInput(int maxMs) override;
    bool HungUp() override;

  private:
    TermiosTransport(int fd, const termios& line);
    void SetModemLines(std::uint8_t lineControl);
    // Notes a hang-up once; error is the call's errno, or 0 when poll reported it.
    void NoteHangUp(int error);

    int m_fd;
    termios m_line;  // the settings last written, used when the device cannot be read
    acquisition::ByteQueue m_input;
    bool m_hungUp = false;
};

}  // namespace velora::platform
