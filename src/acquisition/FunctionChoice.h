#pragma once
// Choosing an entry of an instrument's function list: the query, the smallest interval and the
// y name it sets, the set-up commands it sends on the current port, and the preparations some
// instruments need before their measurement dialog opens.

#include <QString>

#include "acquisition/Decoded.h"
#include "acquisition/StartStepSettings.h"
#include "instruments/InstrumentTable.h"

namespace velora::core {
class AppState;
struct ApparatusSettings;
}  // namespace velora::core

namespace velora::acquisition {

// What the measurement dialog's function list changes besides the state: the start step's
// settings and the decoders' menu values of the single instrument.
struct InstrumentFunctions {
    StartStepSettings& Settings;
    InstrumentMenuValues& Menus;
};

// The threshold field's meaning, as the instrument's row gives it: the change threshold, a
// wavelength or a dose.
using ThresholdMeaning = instruments::RunField;
ThresholdMeaning ThresholdMeaningOf(int number);
// A wavelength within [190; 1100] nm, a dose within [0.1; 5.0] mL; any change threshold.
bool ThresholdInRange(ThresholdMeaning meaning, double value);
QString ThresholdLabel(ThresholdMeaning meaning);
// The field's text for the wavelength and the dose (from settings); empty for the threshold.
QString ThresholdFieldText(ThresholdMeaning meaning, const StartStepSettings& settings,
                           QChar decimal);

// The smallest interval after choosing entry of number's list (the instrument's own when the
// entry keeps it), for the dialog's "mindste tid" before anything is applied.
double MinIntervalAfterChoice(int number, int entry, double current);

// Applies entry of number's list to apparatus (query, smallest interval), the store's y name and
// the decoders' menu values, and records it as the start step's FunctionChoice. The set-up
// commands go to the current port, not in simulation. An entry outside the list changes nothing
// but FunctionChoice. wavelength is 91's, in nanometres.
void ApplyFunctionChoice(core::AppState& state, core::ApparatusSettings& apparatus, int number,
                         int entry, StartStepSettings& settings, InstrumentMenuValues& menus,
                         double wavelength);

// What the instruments need before the dialog shows their smallest interval: 22/25/26/75 ask
// the meter's mode, 118/120 read one value for their range, 29 and 85 take their smallest
// interval from their menu settings, 136 asks its active function ("F"). Nothing in simulation.
struct PreparationMenus {
    double BurettePause = 0.0;  // 85: seconds between doses
    bool BuretteDosing = false;
};
void PrepareInstrument(core::AppState& state, StartStepSettings& settings,
                       InstrumentMenuValues& menus, const PreparationMenus& preparation = {});

// 136's reply to "F": the y name of the active function (empty when the reply is no function).
QString Dmi4FunctionYName(QByteArrayView reply);

}  // namespace velora::acquisition
