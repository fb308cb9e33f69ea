/*
 * Builds the entries of the line-spectrum and spectral-lamp lists, returning a new list on each
 * call.
 */
#include "core/SpectrumLists.h"

namespace velora::core {

QStringList LineSpectrumNames() {
    // Index 0 is the dash entry chosen by DefaultLineSpectrum; reordering these entries shifts
    // every saved index.
    return {QStringLiteral(" -"), QStringLiteral("Ar"), QStringLiteral("Cd"), QStringLiteral("Cs"),
            QStringLiteral("H"),  QStringLiteral("He"), QStringLiteral("Hg"), QStringLiteral("K"),
            QStringLiteral("Kr"), QStringLiteral("Na"), QStringLiteral("Ne"), QStringLiteral("Rb"),
            QStringLiteral("Tl")};
}

QStringList SpectralLampNames() {
    // DefaultSpectralLamp is index 1, so "Cd" must stay second.
    return {QStringLiteral(" --"), QStringLiteral("Cd"), QStringLiteral("He"), QStringLiteral("Hg"),
            QStringLiteral("meter")};
}

}  // namespace velora::core
