/*
 * Turns an instrument's menu row from the instrument table into the set-up of the main window's
 * menus. It either names a menu family (index, caption, whether merged) or adjusts the default
 * items of the instrument menu by the row's Items kind.
 */
#include "acquisition/InstrumentMenus.h"

namespace velora::acquisition {

bool ViewsContinuously(int number) {
    return instruments::Instrument(number).Menu.ViewContinuous;
}

InstrumentMenuSetup MenuSetupOf(int number) {
    using I = instruments::MenuItems;
    const instruments::MenuRow& row = instruments::Instrument(number).Menu;
    InstrumentMenuSetup setup;
    core::InstrumentMenuItems& items = setup.Items;
    items.ViewContinuousVisible = row.ViewContinuous;
    items.NewTimeHidden = row.OwnClock;
    // A row with a family returns here, so its Items kind is never applied; only the
    // ViewContinuous and OwnClock flags reach its items.
    if (row.Family != MenuFamily::None) {
        setup.Family = row.Family;
        setup.MenuIndex = row.Index;
        if (row.Caption != nullptr)
            setup.ItemCaption = QString::fromUtf16(row.Caption);
        // Of the families, only MultiInterface is made without its menu being merged.
        setup.Merged = row.Family != MenuFamily::MultiInterface;
        return setup;
    }
    switch (row.Items) {
        case I::NoMultiTable:
            items.MultiTableEnabled = false;
            break;
        case I::TerminalMeter:
            items.TerminalVisible = true;
            items.TerminalEnabled = true;
            break;
        case I::TerminalNoMultiTable:
            items.MultiTableEnabled = false;
            items.TerminalVisible = true;
            break;
        case I::NoMeasuring:
            items.MeasureEnabled = false;
            break;
        case I::TerminalOnly:
            items.MeasureEnabled = false;
            items.MultiTableEnabled = false;
            items.TerminalVisible = true;
            break;
        case I::Panel:
            setup.PanelShown = true;
            break;
        // LeftAlone keeps every item at its default.
        case I::LeftAlone:
            break;
    }
    return setup;
}

}  // namespace velora::acquisition
