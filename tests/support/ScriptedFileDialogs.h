#pragma once
// File dialogs that answer from a queue of names and record every request. An empty queue
// answers with the cancel (an empty name).

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "core/FileDialogs.h"

namespace velora::test {

struct FileDialogCall {
    bool Save = false;
    core::FileDialogRequest Request;
    bool Multiple = false;
};

class ScriptedFileDialogs final : public core::IFileDialogs {
  public:
    // The next dialog returns path (empty: cancelled); filterIndex >= 0 is the entry "chosen".
    void Answer(const QString& path, int filterIndex = -1) {
        m_answers.push_back({path, filterIndex});
    }
    QString OpenFileName(core::FileDialogRequest& r) override { return Take(false, r); }
    // The multi-selection dialog answers the names of one answer separated by "|".
    QStringList OpenFileNames(core::FileDialogRequest& r) override {
        const QString names = Take(false, r);
        m_calls.back().Multiple = true;
        return names.split(u'|', Qt::SkipEmptyParts);
    }
    QString SaveFileName(core::FileDialogRequest& r) override { return Take(true, r); }

    const std::vector<FileDialogCall>& Calls() const { return m_calls; }
    bool AllAnswersUsed() const { return m_answers.empty(); }

  private:
    struct Reply {
        QString Path;
        int FilterIndex;
    };
    QString Take(bool save, core::FileDialogRequest& r) {
        m_calls.push_back({save, r});
        if (m_answers.empty())
            return {};
        const Reply a = m_answers.front();
        m_answers.pop_front();
        if (a.FilterIndex >= 0)
            r.FilterIndex = a.FilterIndex;
        return a.Path;
    }
    std::deque<Reply> m_answers;
    std::vector<FileDialogCall> m_calls;
};

}  // namespace velora::test
