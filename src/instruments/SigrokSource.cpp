/*
 * Wraps another reading source and takes over only while the shell's apparatus is the sigrok
 * device, simulation is off and a device is attached; in every other case each call goes to the
 * wrapped source. SendRequest takes the newest reading from the device's cell into m_asked, and
 * ReadReply uses it up once. ReadReply turns an overloaded reading into an invalid one and keeps
 * the y name and scale in step with the reading's quantity and unit. Attach sets the first name
 * and scale, SendStartCommand clears the per-run flags, and WatchLine writes a lost connection to
 * the memo once per run.
 */
#include "instruments/SigrokSource.h"

#include "acquisition/ApparatusNumbers.h"
#include "core/AppState.h"

#include <utility>

namespace velora::instruments {

SigrokSource::~SigrokSource() {
    // Closes the device while the library still exists; the members' declaration order would also
    // destroy m_device before m_library.
    m_device.reset();
}

SigrokLibrary& SigrokSource::Library() {
    // Created only on the first call, from the soname given to the constructor; later calls return
    // the same library.
    if (!m_library)
        m_library = std::make_unique<SigrokLibrary>(m_soname);
    return *m_library;
}

QString SigrokSource::Attach(std::unique_ptr<SigrokDevice> device,
                             const std::optional<SigrokReading>& first) {
    // Assigning the unique_ptr destroys any device attached before; quantity and scale are cleared
    // so a missing or overloaded first reading leaves no name and scale 1.
    m_device = std::move(device);
    m_quantity.reset();
    m_scale = 1.0;
    if (!first || SigrokOverload(first->Value))
        return {};
    // The first good reading fixes the quantity, so ReadReply does not report a unit change for it
    // later.
    const SigrokName name = SigrokNameFor(first->Quantity, first->Value, first->Digits);
    m_quantity = first->Quantity;
    m_scale = name.Scale;
    return name.YName;
}

void SigrokSource::Release() {
    m_device.reset();
    m_quantity.reset();
}

bool SigrokSource::Mine(const core::AppState& state) const {
    // m_device must be non-null here, because LostText and the other sigrok paths dereference it
    // only after this check.
    return state.Shell.ApparatusNumber == acquisition::apparatus::SigrokDevice &&
           !state.Shell.SimulationOn && m_device != nullptr;
}

QString SigrokSource::LostText() const {
    return QStringLiteral("Forbindelsen til apparatet er afbrudt (") +
           QString::fromStdString(m_device->Info().Driver) + QStringLiteral(")");
}

void SigrokSource::SendRequest(core::AppState& state) {
    if (!Mine(state)) {
        m_other.SendRequest(state);
        return;
    }
    // The cell's newest reading, or none, replaces any reading that was never read.
    m_asked = m_device->Cell().TakeNew();
}

bool SigrokSource::ReplyReady(core::AppState& state) {
    // A sigrok reply is always ready at once: it is whatever SendRequest stored, possibly nothing.
    return Mine(state) || m_other.ReplyReady(state);
}

core::Reading SigrokSource::ReadReply(core::AppState& state) {
    if (!Mine(state))
        return m_other.ReadReply(state);
    core::Reading r;
    // Exchanging leaves m_asked empty, so a second ReadReply without a new SendRequest gives no
    // point.
    const std::optional<SigrokReading> asked = std::exchange(m_asked, std::nullopt);
    if (!asked)
        return r;
    if (SigrokOverload(asked->Value)) {
        // Only the first overload of a streak writes to the memo; the next good reading clears the
        // flag.
        if (!m_overloadShown)
            state.Memo().Append(QString::fromUtf16(OverloadText));
        m_overloadShown = true;
        r.Status = core::ReadingStatus::Invalid;
        return r;
    }
    m_overloadShown = false;
    const SigrokQuantity& q = asked->Quantity;
    // Only Quantity and Unit are compared, so a change in Flags alone keeps the name and scale.
    const bool changed =
        !m_quantity || m_quantity->Quantity != q.Quantity || m_quantity->Unit != q.Unit;
    // An empty y name in the store is filled even when the quantity is unchanged, for example
    // after an Attach without a first reading.
    if (changed || state.Store.YName.isEmpty()) {
        const SigrokName name = SigrokNameFor(q, asked->Value, asked->Digits);
        // The dial turned to another function: the points from now on are in the new unit.
        if (changed && m_quantity)
            state.Memo().Append(QStringLiteral("Ny enhed: ") + name.YName);
        state.Store.YName = name.YName;
        m_scale = name.Scale;
        m_quantity = q;
    }
    r.Status = core::ReadingStatus::Value;
    r.Value = asked->Value;
    // The raw value is returned, and the scale that converts it to the named unit goes with it.
    r.UnitScale = m_scale;
    return r;
}

void SigrokSource::SendStartCommand(core::AppState& state) {
    if (!Mine(state)) {
        m_other.SendStartCommand(state);
        return;
    }
    // Per-run state is cleared before the device starts, so each run can report overload and a
    // lost line once again.
    m_asked.reset();
    m_overloadShown = false;
    m_lostShown = false;
    m_device->Start();
}

void SigrokSource::SendStopCommand(core::AppState& state) {
    if (!Mine(state)) {
        m_other.SendStopCommand(state);
        return;
    }
    m_device->Stop();
}

bool SigrokSource::TimedOut(const core::AppState& state) const {
    // A sigrok device never times out; only the wrapped source can.
    return !Mine(state) && m_other.TimedOut(state);
}

void SigrokSource::WatchLine(core::AppState& state) {
    if (!Mine(state)) {
        m_other.WatchLine(state);
        return;
    }
    // m_lostShown keeps this to one memo line per run until SendStartCommand clears it.
    if (!m_lostShown && m_device->Running() && m_device->Cell().Ended()) {
        m_lostShown = true;
        state.Memo().Append(LostText());
    }
}

bool SigrokSource::ReportsLostLine(const core::AppState& state) const {
    return Mine(state) || m_other.ReportsLostLine(state);
}

bool SigrokSource::SaysRunEnd(const core::AppState& state) const {
    return Mine(state) || m_other.SaysRunEnd(state);
}

QString SigrokSource::LostDevice(const core::AppState& state) const {
    if (!Mine(state))
        return m_other.LostDevice(state);
    // Empty while the device is not running or its cell has not ended.
    return m_device->Running() && m_device->Cell().Ended() ? LostText() : QString();
}

}  // namespace velora::instruments
