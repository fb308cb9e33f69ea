#include "core/AppState.h"

#include "core/ManualClock.h"

namespace velora::core {

namespace {

// Used until a real dialog is installed: nobody can answer, so every question takes the answer
// of its cancel button, as the command line does.
class CancelAnswerDialog final : public IMessageDialog {
  public:
    int Show(const QString&, int, MessageButtons buttons) override { return CancelResult(buttons); }
};

}  // namespace

struct AppState::Defaults {
    CancelAnswerDialog dialog;
    ManualClock clock;
    MemoLines memo;
    NullStatusSink status;
    IGraphView graph;
    IMouseTools mouse;
    IAnalysisHooks analysis;
    ITableHooks table;
    ISoundHooks sound;
    IShellHooks shell;
    IRunControl run;
    ITaskHooks tasks;
};

AppState::AppState()
    : m_defaults(std::make_unique<Defaults>()),
      m_dialog(&m_defaults->dialog),
      m_clock(&m_defaults->clock),
      m_memo(&m_defaults->memo),
      m_status(&m_defaults->status),
      m_graph(&m_defaults->graph),
      m_mouse(&m_defaults->mouse),
      m_analysis(&m_defaults->analysis),
      m_table(&m_defaults->table),
      m_sound(&m_defaults->sound),
      m_shell(&m_defaults->shell),
      m_run(&m_defaults->run),
      m_tasks(&m_defaults->tasks) {}

AppState::~AppState() = default;

}  // namespace velora::core
