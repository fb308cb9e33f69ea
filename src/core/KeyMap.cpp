/*
 * Turns a key event into a cursor or sound-page command and reports the modifier held. Presses and
 * releases map differently. On a press, Plus, Minus, Home and End move the cursor, and so do
 * PageUp and PageDown when there are no sound samples. On a release, Tab and the arrows move the
 * cursor, and PageUp and PageDown page through the sound when it has more than one sample.
 */
#include "core/KeyMap.h"

namespace velora::core {

namespace {
// A modifier counts only when it is held alone; none, or two together such as Shift with Ctrl,
// give ModifierNone.
int ModifierState(KeyModifiers m) {
    const int count = int(m.Shift) + int(m.Ctrl) + int(m.Alt);
    if (count != 1)
        return ModifierNone;
    return m.Shift ? ModifierShift : m.Ctrl ? ModifierCtrl : ModifierAlt;
}
}  // namespace

KeyResult MapKey(Key key, bool down, KeyModifiers mods, std::int32_t soundCount) {
    KeyResult r;
    r.ModifierState = ModifierState(mods);
    if (down) {
        switch (key) {
            case Key::PageUp:
                // With sound samples present, a press of PageUp or PageDown gives no command, and
                // the key's release pages the sound instead.
                if (soundCount == 0)
                    r.Command = KeyCommand::CursorPrevious;
                break;
            case Key::PageDown:
                if (soundCount == 0)
                    r.Command = KeyCommand::CursorNext;
                break;
            case Key::Plus:
                r.Command = KeyCommand::CursorNext;
                break;
            case Key::Minus:
                r.Command = KeyCommand::CursorPrevious;
                break;
            case Key::Home:
                r.Command = KeyCommand::CursorFirst;
                break;
            case Key::End:
                r.Command = KeyCommand::CursorLast;
                break;
            default:
                break;
        }
        return r;
    }
    switch (key) {
        case Key::Tab:
        case Key::Right:
        case Key::Down:
            r.Command = KeyCommand::CursorNext;
            break;
        case Key::Left:
        case Key::Up:
            r.Command = KeyCommand::CursorPrevious;
            break;
        case Key::PageUp:
            if (soundCount > 1)
                r.Command = KeyCommand::SoundPageBack;
            break;
        case Key::PageDown:
            if (soundCount > 1)
                r.Command = KeyCommand::SoundPageForward;
            break;
        default:
            break;
    }
    return r;
}

}  // namespace velora::core
