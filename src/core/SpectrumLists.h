#pragma once
// The entries of the line-spectrum list ("Linier:") of the analysis panel and of the spectral
// lamp list of the spectrum-picture panel.

#include <QStringList>

namespace velora::core {

QStringList LineSpectrumNames();  // " -", "Ar", "Cd", ...; entry 0 is none
QStringList SpectralLampNames();  // " --", "Cd", "He", "Hg", "meter"

inline constexpr int DefaultLineSpectrum = 0;
inline constexpr int DefaultSpectralLamp = 1;  // "Cd"

}  // namespace velora::core
