// Feeds arbitrary bytes to the settings dialog's logic: open, toggle every entry, write back.
// No crash or undefined behaviour; an untouched file is written back byte for byte; after the
// toggle the reader sees for each number what the dialog showed for that number's last line.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "core/Settings.h"
#include "files/SettingsEditor.h"
#include "files/SettingsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    files::SettingsEditor editor(bytes, {});
    if (editor.Bytes() != bytes)
        std::abort();
    for (std::size_t i = 0; i < editor.Entries().size(); ++i)
        editor.SetEnabled(i, !editor.Entries()[i].Enabled);
    const QByteArray written = editor.Bytes();
    core::Settings read;
    if (!files::ApplySettingsText(written, read))
        return 0;
    std::map<int, const files::SettingsEntry*> last;
    for (const files::SettingsEntry& e : editor.Entries()) {
        auto& slot = last[e.Number];
        if (!slot || slot->Line < e.Line)
            slot = &e;
    }
    for (const auto& [number, entry] : last) {
        if ((read.ApparatusEnabled[number] != 0) != entry->Enabled)
            std::abort();
    }
    return 0;
}
