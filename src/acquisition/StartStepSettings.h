#pragma once
// What only the instruments' own menus set and the run-start steps read: the entry of the
// function list, the spectrophotometers' scan, the interfaces' channel options, the
// luminometer's values, the logger's inputs. The defaults are what a step needs when no menu
// has been opened yet: no scan, no channel option, the first function.

#include <QString>
#include <QStringList>

namespace velora::acquisition {

struct StartStepSettings {
    // The entry (from 0) chosen in the instrument's function list of the measurement dialog.
    int FunctionChoice = 0;

    // Spectrophotometer scan menus: limits in whole nanometres, the first wavelength and the
    // step, whether the run measures the baseline, and whether a wavelength scan is chosen.
    int ScanLow = 300;
    int ScanHigh = 1100;
    double ScanStart = 300.0;
    double ScanStep = 1.0;
    bool ScanBaseline = false;
    bool ScanState = false;
    bool SingleWavelength = true;  // 91: its menu measures at one wavelength
    double Wavelength = 500.0;     // 91: nm, from the measurement dialog's threshold field
    double Dose = 0.5;             // 124: mL per dose, from the same field

    // The LabPro's channel option ("s{401,1,channel,0,0}") and its channel.
    bool LabProChannelSet = false;
    int LabProChannel = 1;
    // 93/94: the main window's table-measurement state (1: a table measurement).
    int TableMeasurementState = 0;

    // 118/120: the smallest range the meter reported (0: none reported).
    double ReportedRange = 0.0;
    // 136: the decimals its menu lists for the chosen function (-1: leave them).
    int FunctionDecimals = -1;

    // 29: the luminometer's integration time (s) and background count.
    double IntegrationTime = 10.0;
    double Background = 0.0;

    bool SendValueToDmg = false;  // 73: "Send værdi til DMG"
    bool MeasureSound = false;    // 6, 15, 40: the sweep dialog's "Mål lyd"

    // 84: the sensor-list lines ("multilog.ini") of the logger's chosen inputs, up to six.
    QStringList LoggerInputLines;
    // 86: the logger's channel list for its own series (kind 40).
    QStringList LoggerChannels;
};

}  // namespace velora::acquisition
