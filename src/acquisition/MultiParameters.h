#pragma once
// The parameters of the two-instrument ("Indstilling af måleparametre") and several-instrument
// ("Vælg parametre:") runs: what the dialogs show, their checks, and applying them to the run,
// each instrument's function choice with its own slot in force, and the table's columns.

#include <QString>
#include <array>

#include "acquisition/StartStepSettings.h"
#include "core/Settings.h"
#include "core/StoreLimits.h"

namespace velora::core {
class AppState;
}

namespace velora::acquisition {

class SlotReadingSource;

struct MultiParameterForm {
    QString Time;
    QString MaxCount;
    std::array<int, core::ComPortCount> Functions{};  // the function entry of each port
    bool ReturnEach = false;                          // "»Retur« for hver måling"
    bool DateTime = false;                            // "Dato og tid"
    bool SaveTable = false;                           // "Gem tabel løbende" / "Gem data løbende"
};

enum class MultiField { None, Time, MaxCount };

struct MultiCheck {
    MultiField Field = MultiField::None;
    QString MinTimeText;  // "mindste tid " and the minimum, shown when the time is refused
    bool Ok() const { return Field == MultiField::None; }
};

// 1000 for two instruments, 1024 for several.
int MultiCountLimit(bool several);
// "Max antal målinger: [1..1000]" or "[1..1024]".
QString MultiMaxLabel(bool several);

// The smallest interval the chosen instruments allow with the form's function choices: the
// largest of their minima, since a row needs every instrument's reply; at least 0.1 s for
// several instruments, one tick for two.
double MultiMinInterval(const core::AppState& state, bool several, const MultiParameterForm& form);
QString MultiMinTimeText(const core::AppState& state, bool several, const MultiParameterForm& form);

MultiParameterForm LoadMultiParameterForm(const core::AppState& state, bool several);

// OK: checks the time and the count (the field that fails gets the focus), then applies each
// instrument's function choice with its slot's settings loaded, the run's parameters and kind,
// and prepares the table's columns. xyGraph: "(&x, y)- Graf ...".
MultiCheck ApplyMultiParameters(core::AppState& state, bool several, const MultiParameterForm& form,
                                SlotReadingSource& slots, StartStepSettings& settings,
                                bool xyGraph = false);

}  // namespace velora::acquisition
