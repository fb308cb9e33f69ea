// Creates the per-state port links and hands their deleter to the state, so that core owns
// them without knowing their type.

#include "acquisition/PortLinks.h"

#include "core/AppState.h"

namespace velora::acquisition {

namespace {

class NoDevices final : public ISerialDevices {
  public:
    QString EnvironmentPath(int) const override { return {}; }
    QStringList ExistingDevices() const override { return {}; }
    OpenResult Open(const QString&) override { return {}; }
};

void DeleteLinks(PortLinks* links) {
    delete links;
}

}  // namespace

PortLinks::PortLinks() : m_none(std::make_unique<NoDevices>()), m_devices(m_none.get()) {}

PortLinks::~PortLinks() = default;

PortLinks& LinksOf(core::AppState& state) {
    if (!state.SerialLinks)
        state.SerialLinks = {new PortLinks(), &DeleteLinks};
    return *state.SerialLinks;
}

}  // namespace velora::acquisition
