#pragma once
// The graph slots of the state answered by a graph view: for the life of the window program, or
// for the time one command-line verb draws.

namespace velora::core {
class AppState;
}

namespace velora::graph {

class GraphView;

// Fills the state's graph slots with the view, which must outlive them (or be emptied first).
void FillGraphSlots(core::AppState& state, GraphView& view);
// Empties the graph slots again.
void ClearGraphSlots(core::AppState& state);

// The graph slots filled with a view for the life of this object.
class ScopedGraphSlots {
  public:
    ScopedGraphSlots(core::AppState& state, GraphView& view);
    ~ScopedGraphSlots();
    ScopedGraphSlots(const ScopedGraphSlots&) = delete;
    ScopedGraphSlots& operator=(const ScopedGraphSlots&) = delete;

  private:
    core::AppState& m_state;
};

}  // namespace velora::graph
