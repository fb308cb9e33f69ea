#pragma once
// What the sound face's two dialogs edit, read and check without widgets: the parameter dialog
// "Måleparametre til lyd" and the block dialog "Blokstørrelse og start". Each form is filled
// from the state when its dialog opens and applied on OK, which names the field to put the focus
// on when a value is not usable (the dialog then stays open).

#include <QString>
#include <QStringList>

namespace velora::core {
class AppState;
}

namespace velora::sound {

// The lists of the parameter dialog, in their order.
QStringList SampleCountItems();  // " 128" .. "100000"
QStringList RateItems();         // "22.7 us (44,1 kHz)" ..
QStringList TestSignalItems();   // "Ingen lyd" .. "2048 Hz klik"

struct SoundParameterForm {
    QString CountText;  // the chosen (or typed) text of "Antal målinger:"
    int CountItem = 0;
    QString RateText;
    int RateItem = 1;
    int SignalItem = 0;
    bool Autoscale = false;           // "Autoscale ved fourieranalyse"
    bool ContinuousSamples = false;   // "Løbende måling:" "Lyddata"
    bool ContinuousSpectrum = false;  // "Løbende måling:" "Fourier"
};

// The form as the dialog opens (the trigger is switched off for a sound run).
SoundParameterForm OpenSoundParameters(core::AppState& state);

// Ticking one of "Lyddata" and "Fourier" unticks the other and the test signal: no sound is
// played into a continuous run. Choosing a signal unticks both.
void TickContinuous(SoundParameterForm& form, bool spectrum, bool ticked);
void ChooseSignal(SoundParameterForm& form, int item);

enum class SoundParameterField { None, Count, Rate };
SoundParameterField ApplySoundParameters(core::AppState& state, const SoundParameterForm& form);

// "  64" .. "8192": the sizes of a transform.
QStringList FourierSizeItems();

struct BlockForm {
    bool Spectrum = false;  // "Beregn fourier..." rather than "Vis lyddata..."
    QString Title;
    QString CountText;     // "Antal målinger = N"
    QString RateText;      // "f = 44,100 kHz", empty when there is no rate
    QString DurationText;  // "t = 2,269 sek."
    QString StartText;
    QString StartHint;       // " [1 ;N]"
    QString SizeText;        // the block size (samples)
    int FourierItem = 4;     // the transform size (spectra)
    bool ScanShown = false;  // "Scan (t, f)-spektrum til memo": only over 5000 samples
    bool Scan = false;
};

BlockForm OpenBlockForm(core::AppState& state, bool spectrum);

enum class BlockField { None, Start, Size };
BlockField ApplyBlockForm(core::AppState& state, const BlockForm& form);

}  // namespace velora::sound
