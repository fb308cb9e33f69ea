#include "core/AppState.h"

#include "core/ManualClock.h"

namespace velora::core {

struct AppState::Defaults {
    // Used until a real dialog is installed: nobody can answer, so every question takes the answer
    // of its cancel button, as the command line does.
    class CancelAnswerDialog final : public IMessageDialog {
      public:
        int Show(const QString&, int, MessageButtons buttons) override {
            return CancelResult(buttons);
        }
    };

    CancelAnswerDialog dialog;
    ManualClock clock;
    MemoLines memo;
    NullStatusSink status;
    SeededRandom random{1};
};

AppState::AppState()
    : m_defaults(std::make_unique<Defaults>()),
      m_dialog(&m_defaults->dialog),
      m_clock(&m_defaults->clock),
      m_memo(&m_defaults->memo),
      m_status(&m_defaults->status),
      m_random(&m_defaults->random) {}

AppState::~AppState() = default;

void AppState::InstallDefaultSeams() {
    m_dialog = &m_defaults->dialog;
    m_random = &m_defaults->random;
    InstallDefaultSinks();
    InstallDefaultFileDialogs();
}

void AppState::InstallDefaultSinks() {
    m_memo = &m_defaults->memo;
    m_status = &m_defaults->status;
}

}  // namespace velora::core
