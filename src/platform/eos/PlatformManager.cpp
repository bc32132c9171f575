#include "platform/eos/PlatformManager.h"

#include "platform/eos/PlatformHost.h"

namespace Platform::Eos {

bool PlatformManager::InitializePlatform() {
    return PlatformHost::Instance().Initialize(*this);
}

bool PlatformManager::OwnsPlatform() const {
    return PlatformHost::Instance().Owner() == this;
}

void PlatformManager::Update() {
    PlatformHost::Instance().Tick(*this);
}

void PlatformManager::OnDestroy() {
    PlatformHost::Instance().OwnerGone(*this);
}

}  // namespace Platform::Eos
