#pragma once
// Where the logic writes what the user reads outside dialogs: the memo window's text and the
// fields of the main window's status bar. The windows implement these; tests record them.

#include <QString>
#include <QStringList>

namespace velora::core {

class IMemoSink {
  public:
    virtual ~IMemoSink() = default;
    virtual void Append(const QString& line) = 0;
    // Overwrites the last line (a progress line that counts up in place); on an empty memo it
    // appends. A sink that cannot overwrite appends.
    virtual void ReplaceLastLine(const QString& line) { Append(line); }
    virtual void Clear() = 0;
    virtual QStringList Lines() const = 0;
};

class IStatusSink {
  public:
    virtual ~IStatusSink() = default;
    virtual void ShowMessage(const QString& text) = 0;                   // MessageField
    virtual void ShowCount(const QString& text) = 0;                     // CountField
    virtual void ShowAxisNames(const QString& x, const QString& y) = 0;  // XField, YField
};

// A memo that keeps its lines in memory: the state's default, and what the command line uses.
class MemoLines final : public IMemoSink {
  public:
    void Append(const QString& line) override { m_lines.append(line); }
    void ReplaceLastLine(const QString& line) override {
        if (m_lines.isEmpty())
            m_lines.append(line);
        else
            m_lines.back() = line;
    }
    void Clear() override { m_lines.clear(); }
    QStringList Lines() const override { return m_lines; }

  private:
    QStringList m_lines;
};

class NullStatusSink final : public IStatusSink {
  public:
    void ShowMessage(const QString&) override {}
    void ShowCount(const QString&) override {}
    void ShowAxisNames(const QString&, const QString&) override {}
};

}  // namespace velora::core
