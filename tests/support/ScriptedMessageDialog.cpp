/*
 * Scripted answers for message dialogs. Show records every message before it answers, so Texts
 * also lists questions that were not expected. Queued answers are used first in, first out.
 */
#include "support/ScriptedMessageDialog.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace velora::test {

int ScriptedMessageDialog::Show(const QString& text, int kind, core::MessageButtons buttons) {
    m_shown.push_back({text, kind, buttons});
    // With no answer queued, an OK-only message gets OK. Any other question fails the test and is
    // answered as a cancel for its buttons.
    if (m_answers.empty()) {
        if (buttons == core::BtnOK)
            return core::ResultOK;
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return core::CancelResult(buttons);
    }
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QStringList ScriptedMessageDialog::Texts() const {
    QStringList texts;
    for (const auto& m : m_shown)
        texts << m.Text;
    return texts;
}

}  // namespace velora::test
