#pragma once
// The task-file part of the main window's task hooks: a file named on the command line is
// loaded as "&Hent Opgave ..." loads it (the window then chooses the face). The other hooks go
// to the object given, so that the subsystems that implement them can be combined in one chain.

#include "core/ShellHooks.h"

namespace velora::files {

struct TaskFiles;

class OpenTaskHooks final : public core::ITaskHooks {
  public:
    // next: the hooks for everything but opening files; it must outlive this object.
    OpenTaskHooks(TaskFiles& files, core::ITaskHooks& next) : m_files(files), m_next(next) {}

    bool OpenTaskFile(core::AppState& state, const QString& path) override;
    void ChooseApparatus(core::AppState& state) override { m_next.ChooseApparatus(state); }
    void OpenModelFunctionDialog(core::AppState& state) override {
        m_next.OpenModelFunctionDialog(state);
    }
    void MoveReadoutCursor(core::AppState& state, core::KeyCommand key, int modifiers) override {
        m_next.MoveReadoutCursor(state, key, modifiers);
    }
    void PageSoundView(core::AppState& state, core::KeyCommand key, bool alt) override {
        m_next.PageSoundView(state, key, alt);
    }

  private:
    TaskFiles& m_files;
    core::ITaskHooks& m_next;
};

}  // namespace velora::files
