#pragma once
// A pseudo-terminal pair for the simulator: the master is the instrument's end, the slave is
// the device the program opens. The slave is made raw at once (it starts cooked, with echo)
// and one slave descriptor is held open so that the master never reads EIO while the program
// has not opened it yet or has closed it between probes.

#include <termios.h>

#include <QString>
#include <optional>

namespace velora::sim {

class PtyPair {
  public:
    // True when this machine can make pseudo-terminals.
    static bool Available();
    static std::optional<PtyPair> Create();

    PtyPair(PtyPair&& other) noexcept;
    PtyPair& operator=(PtyPair&& other) noexcept;
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;
    ~PtyPair();

    int Master() const { return m_master; }
    const QString& SlavePath() const { return m_slavePath; }
    // The line settings the program gave the slave (a pseudo-terminal keeps the speed and the
    // stop bits; it reads data bits and parity back as 8N1).
    std::optional<termios> SlaveSettings() const;
    // Closes both ends: the program's descriptor sees the line hang up.
    void HangUp();
    bool IsOpen() const { return m_master >= 0; }

  private:
    PtyPair(int master, int slave, QString path);
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

}  // namespace velora::sim
