#pragma once
// A message dialog that answers from a queue and records every text. A message with only an
// "OK" button needs no answer; any other question with the queue empty fails the test.

#include <QString>
#include <deque>
#include <vector>

#include "core/MessageDialog.h"

namespace velora::test {

struct ShownMessage {
    QString Text;
    int Kind;
    core::MessageButtons Buttons;
};

class ScriptedMessageDialog final : public core::IMessageDialog {
  public:
    void Answer(int result) { m_answers.push_back(result); }
    int Show(const QString& text, int kind, core::MessageButtons buttons) override;

    const std::vector<ShownMessage>& Shown() const { return m_shown; }
    QStringList Texts() const;
    bool AllAnswersUsed() const { return m_answers.empty(); }

  private:
    std::deque<int> m_answers;
    std::vector<ShownMessage> m_shown;
};

}  // namespace velora::test
