#include "gameplay/presentation/feel/FeelParticlePool.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Feel {

namespace {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

constexpr int BurstMaxCount = 32;
constexpr int DashMaxBursts = 16;
constexpr float DashEmitInterval = 0.05f;
constexpr float DashMinRate = 20.0f;
constexpr float DashMinDuration = 0.06f;

struct SharedStatics {
    bool shaderAvailable = true;
    std::unique_ptr<FeelParticleMaterial> shared;
    std::unique_ptr<FeelParticleMaterial> coin;
    std::unique_ptr<FeelParticleMaterial> money;
    bool warnedRentCap = false;
    bool warnedMissingMoneyTexture = false;
};

SharedStatics& Statics() {
    static SharedStatics statics;
    return statics;
}

std::unique_ptr<FeelParticleMaterial> MakeMaterial(const char* name, const Color& tint) {
    auto material = std::make_unique<FeelParticleMaterial>();
    material->name = name;
    material->tint = tint;
    return material;
}

bool MoneyTextureExists() {
    const std::filesystem::path path =
        std::filesystem::path(HOBNOOK_RESOURCE_DIR) / (std::string(FeelParticlePool::MoneyTextureResourcesPath) + ".png");
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The configuration of one kind as the effects are first built; the emission
// rules overwrite counts and rates when a system is played.
struct KindConfig {
    float duration;
    bool looping;
    float lifetimeMin, lifetimeMax;
    float speedMin, speedMax;
    Vector3 sizeMin, sizeMax;
    Color startColor;
    float gravity;
    int maxParticles;
    float rate;
    int burst;
    Color fadeTint;
    float sizeStart, sizePeak, sizeEnd;
    FeelParticleRenderMode render;
};

constexpr Vector3 Uniform(float size) {
    return {size, size, size};
}

const KindConfig& ConfigOf(FeelParticlePool::Kind kind) {
    static const KindConfig configs[FeelParticlePool::KindCount] = {
        // Burst
        {0.5f, false, 0.4f, 0.4f, 1.6f, 1.6f, Uniform(0.08f), Uniform(0.08f), Color::White(), 0.6f, 32, 0.0f, 12,
         Color::White(), 1.0f, 1.0f, 0.0f, FeelParticleRenderMode::Billboard},
        // DustRing
        {0.12f, false, 0.75f, 1.15f, 0.0f, 0.0f, Uniform(0.12f), Uniform(0.2f), FeelParticlePool::DustRingStartColor,
         0.02f, 22, 0.0f, 22, Color::White(), 0.9f, 1.08f, 0.35f, FeelParticleRenderMode::SphereMesh},
        // ChopComplete
        {0.15f, false, 0.25f, 0.45f, 2.2f, 4.5f, Uniform(0.06f), Uniform(0.14f), Color(1.0f, 0.9f, 0.35f, 1.0f),
         -0.35f, 48, 0.0f, 30, Color(1.0f, 0.92f, 0.4f, 1.0f), 0.5f, 1.15f, 0.0f, FeelParticleRenderMode::Billboard},
        // DeliverCoin
        {0.2f, false, 1.0f, 1.0f, 1.0f, 5.0f, Uniform(0.95f), Uniform(1.05f), Color::White(), 1.1f, 24, 0.0f, 16,
         Color::White(), 1.0f, 1.0f, 0.55f, FeelParticleRenderMode::CoinMesh},
        // DeliverMoney
        {0.2f, false, 2.0f, 2.0f, 1.0f, 5.0f, Vector3(0.4f, 0.4f, 0.02f), Vector3(0.4f, 0.4f, 0.02f), Color::White(),
         0.85f, 24, 0.0f, 16, Color::White(), 1.0f, 1.0f, 0.6f, FeelParticleRenderMode::Billboard},
        // DashSmoke
        {0.2f, false, 0.35f, 0.55f, 0.2f, 0.7f, Uniform(0.22f), Uniform(0.42f), Color(0.92f, 0.93f, 0.96f, 0.82f),
         -0.08f, 56, 36.0f, 6, Color(0.92f, 0.93f, 0.96f, 1.0f), 0.75f, 1.25f, 0.25f,
         FeelParticleRenderMode::SphereMesh},
        // RunDust
        {1.0f, true, 0.35f, 0.65f, 0.35f, 1.05f, Uniform(0.28f), Uniform(0.48f), Color(1.0f, 1.0f, 1.0f, 0.88f), 0.55f,
         48, 18.9f, 0, Color::White(), 0.55f, 1.15f, 0.2f, FeelParticleRenderMode::SphereMesh},
    };
    return configs[static_cast<int>(kind)];
}

bool IsKnownKind(FeelParticlePool::Kind kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < FeelParticlePool::KindCount;
}

void StopAndClear(FeelParticleEmitter& system) {
    system.Stop(true);
    for (FeelParticleEmitter* child : system.GetComponentsInChildren<FeelParticleEmitter>(true)) {
        child->Stop(true);
    }
}

float DashBaseRate(float duration) {
    const int k = FeelMotionMath::DashTrailEmitCount(duration, DashEmitInterval);
    return k < 2 ? DashMinRate : static_cast<float>(k - 1) / duration;
}

}  // namespace

FeelParticlePool::FeelParticlePool(Transform* root) : _root(root) {
    for (auto& stack : _free) {
        stack.reserve(DefaultWarmPerKind);
    }
    _inUseSlots.reserve(static_cast<std::size_t>(KindCount * MaxPerKind));
}

std::string FeelParticlePool::KindName(Kind kind) {
    switch (kind) {
        case Kind::Burst:
            return "Burst";
        case Kind::DustRing:
            return "DustRing";
        case Kind::ChopComplete:
            return "ChopComplete";
        case Kind::DeliverCoin:
            return "DeliverCoin";
        case Kind::DeliverMoney:
            return "DeliverMoney";
        case Kind::DashSmoke:
            return "DashSmoke";
        case Kind::RunDust:
            return "RunDust";
    }
    return std::to_string(static_cast<int>(kind));
}

// ---- Creation ----

FeelParticleEmitter* FeelParticlePool::Create(Kind kind) {
    if (SharedMaterial() == nullptr) {
        return nullptr;
    }
    GameObject* object = GameObject::Create("FeelPS_" + KindName(kind));
    if (Transform* root = _root.Get()) {
        object->GetTransform().SetParent(root, false);
    }
    FeelParticleEmitter* system = object->AddComponent<FeelParticleEmitter>();
    system->Settings().rateOverTime = 0.0f;
    system->Stop(true);
    ConfigureForKind(*system, kind);
    ++_liveCount[Index(kind)];
    return system;
}

void FeelParticlePool::ConfigureForKind(FeelParticleEmitter& system, Kind kind) const {
    const KindConfig& config = ConfigOf(kind);
    FeelParticleSettings& settings = system.Settings();
    settings.duration = config.duration;
    settings.looping = config.looping;
    settings.startLifetimeMin = config.lifetimeMin;
    settings.startLifetimeMax = config.lifetimeMax;
    settings.startSpeedMin = config.speedMin;
    settings.startSpeedMax = config.speedMax;
    settings.startSizeMin = config.sizeMin;
    settings.startSizeMax = config.sizeMax;
    settings.startColor = config.startColor;
    settings.gravityModifier = config.gravity;
    settings.maxParticles = config.maxParticles;
    settings.rateOverTime = config.rate;
    settings.bursts.clear();
    if (config.burst > 0) {
        settings.bursts.push_back({0.0f, config.burst});
    }
    settings.fadeOverLifetime = true;
    settings.fadeStartColor = config.fadeTint;
    settings.fadeEndColor = config.fadeTint;
    settings.sizeAtStart = config.sizeStart;
    settings.sizeAtPeak = config.sizePeak;
    settings.sizeAtEnd = config.sizeEnd;
    settings.renderMode = config.render;
    settings.sortingOrder = kind == Kind::DustRing ? DustRingSortingOrder : 0;
    const FeelParticleMaterial* material = MaterialForKind(kind);
    settings.materialName = material != nullptr ? material->name : std::string();
}

// ---- Pool operations ----

void FeelParticlePool::Warm(int perKind) {
    if (SharedMaterial() == nullptr) {
        return;
    }
    const int target = std::clamp(perKind, 0, MaxPerKind);
    for (int index = 0; index < KindCount; ++index) {
        const Kind kind = static_cast<Kind>(index);
        const int wanted = std::min(target - FreeCount(kind), MaxPerKind - _liveCount[index]);
        for (int i = 0; i < wanted; ++i) {
            FeelParticleEmitter* system = Create(kind);
            if (system == nullptr) {
                break;
            }
            system->GetGameObject().SetActive(false);
            _free[index].emplace_back(system);
        }
    }
}

FeelParticlePool::SystemHandle FeelParticlePool::Rent(Kind kind) {
    if (!IsKnownKind(kind)) {
        return {};
    }
    auto& stack = _free[Index(kind)];
    FeelParticleEmitter* system = nullptr;
    while (!stack.empty() && system == nullptr) {
        Handle<FeelParticleEmitter> top = stack.back();
        stack.pop_back();
        system = top.Get();
        if (system == nullptr) {
            LowerLiveCount(kind);
        }
    }
    if (system == nullptr) {
        if (_liveCount[Index(kind)] >= MaxPerKind) {
            if (!Statics().warnedRentCap) {
                Statics().warnedRentCap = true;
                Log::Warning("[FeelParticlePool] Rent(" + KindName(kind) + ") hit MaxPerKind=" +
                             std::to_string(MaxPerKind) + "; dropping one-shot VFX under load.");
            }
            return {};
        }
        system = Create(kind);
        if (system == nullptr) {
            return {};
        }
    }
    const FeelParticleMaterial* material = MaterialForKind(kind);
    if (material != nullptr && system->Settings().materialName != material->name) {
        system->Settings().materialName = material->name;
    }
    const SystemHandle handle(system);
    AddInUse(handle, kind);
    system->GetGameObject().SetActive(true);
    return handle;
}

void FeelParticlePool::Return(const SystemHandle& system, Kind kind) {
    (void)kind;  // the kind recorded at rental decides where it goes
    if (system.InstanceId() == 0) {
        return;
    }
    const std::optional<std::size_t> slot = FindInUseSlot(system.InstanceId());
    if (!slot) {
        return;
    }
    const InUseEntry entry = *_inUseSlots[*slot];
    RemoveInUseSlot(*slot);
    FeelParticleEmitter* live = entry.system.Get();
    if (live == nullptr) {
        LowerLiveCount(entry.kind);
        return;
    }
    FileAsFree(*live, entry.kind);
}

void FeelParticlePool::FileAsFree(FeelParticleEmitter& system, Kind kind) {
    StopAndClear(system);
    Transform& transform = system.GetTransform();
    transform.SetParent(_root.Get(), false);
    transform.SetLocalPosition(Vector3::Zero());
    transform.SetLocalRotation(Quaternion::Identity());
    transform.SetLocalScale(Vector3::One());
    system.GetGameObject().SetActive(false);
    auto& stack = _free[Index(kind)];
    if (static_cast<int>(stack.size()) < MaxPerKind) {
        stack.emplace_back(&system);
        return;
    }
    DestroyPooledObject(&system);
    LowerLiveCount(kind);
}

void FeelParticlePool::Abandon(const SystemHandle& system) {
    if (system.InstanceId() == 0) {
        return;
    }
    const std::optional<std::size_t> slot = FindInUseSlot(system.InstanceId());
    if (!slot) {
        return;
    }
    const Kind kind = _inUseSlots[*slot]->kind;
    RemoveInUseSlot(*slot);
    LowerLiveCount(kind);
}

void FeelParticlePool::AbandonDestroyedInUse() {
    std::vector<std::size_t> dead;
    for (std::size_t slot = 0; slot < _inUseSlots.size(); ++slot) {
        if (_inUseSlots[slot] && !_inUseSlots[slot]->system.IsAlive()) {
            dead.push_back(slot);
        }
    }
    for (std::size_t slot : dead) {
        const Kind kind = _inUseSlots[slot]->kind;
        RemoveInUseSlot(slot);
        LowerLiveCount(kind);
    }
}

void FeelParticlePool::ReclaimAllInUse() {
    std::vector<InUseEntry> snapshot;
    for (const auto& entry : _inUseSlots) {
        if (entry) {
            snapshot.push_back(*entry);
        }
    }
    for (const InUseEntry& entry : snapshot) {
        const std::optional<std::size_t> slot = FindInUseSlot(entry.system.InstanceId());
        if (!slot) {
            continue;
        }
        RemoveInUseSlot(*slot);
        if (FeelParticleEmitter* live = entry.system.Get()) {
            FileAsFree(*live, entry.kind);
        } else {
            LowerLiveCount(entry.kind);
        }
    }
}

void FeelParticlePool::ClearAll() {
    for (const auto& entry : _inUseSlots) {
        if (entry) {
            DestroyPooledObject(entry->system.Get());
        }
    }
    _inUseSlots.clear();
    _freeSlots.clear();
    _inUseCount = 0;
    for (auto& stack : _free) {
        while (!stack.empty()) {
            DestroyPooledObject(stack.back().Get());
            stack.pop_back();
        }
    }
    _liveCount.fill(0);
}

// ---- Queries ----

int FeelParticlePool::FreeCount(Kind kind) const {
    return IsKnownKind(kind) ? static_cast<int>(_free[Index(kind)].size()) : 0;
}

int FeelParticlePool::LiveCount(Kind kind) const {
    return IsKnownKind(kind) ? _liveCount[Index(kind)] : 0;
}

int FeelParticlePool::TotalPooledCount() const {
    int total = 0;
    for (int count : _liveCount) {
        total += count;
    }
    return total;
}

bool FeelParticlePool::IsInUse(const SystemHandle& system) const {
    return system.InstanceId() != 0 && FindInUseSlot(system.InstanceId()).has_value();
}

FeelParticlePool::SystemHandle FeelParticlePool::TryGetFirstInUse(Kind kind) const {
    for (const auto& entry : _inUseSlots) {
        if (entry && entry->kind == kind && entry->system.IsAlive()) {
            return entry->system;
        }
    }
    return {};
}

// ---- In-use bookkeeping ----

std::optional<std::size_t> FeelParticlePool::FindInUseSlot(int instanceId) const {
    for (std::size_t slot = 0; slot < _inUseSlots.size(); ++slot) {
        if (_inUseSlots[slot] && _inUseSlots[slot]->system.InstanceId() == instanceId) {
            return slot;
        }
    }
    return std::nullopt;
}

std::size_t FeelParticlePool::AddInUse(const SystemHandle& system, Kind kind) {
    InUseEntry entry{system, kind};
    ++_inUseCount;
    if (!_freeSlots.empty()) {
        const std::size_t slot = _freeSlots.back();
        _freeSlots.pop_back();
        _inUseSlots[slot] = entry;
        return slot;
    }
    _inUseSlots.emplace_back(entry);
    return _inUseSlots.size() - 1;
}

void FeelParticlePool::RemoveInUseSlot(std::size_t slot) {
    _inUseSlots[slot].reset();
    _freeSlots.push_back(slot);
    --_inUseCount;
}

void FeelParticlePool::LowerLiveCount(Kind kind) {
    int& count = _liveCount[Index(kind)];
    count = std::max(count - 1, 0);
}

// ---- Hold times ----

float FeelParticlePool::RecycleHoldSeconds(float lifetime) {
    return std::max(lifetime, 0.05f) + RecycleBufferSeconds;
}

float FeelParticlePool::HoldSecondsFromSystem(const FeelParticleEmitter* system, float extra) {
    if (system == nullptr) {
        return RecycleHoldSeconds(extra + 0.5f);
    }
    const float longest = std::max(system->LongestStartLifetime(), system->Settings().duration);
    return RecycleHoldSeconds(longest + std::max(extra, 0.0f));
}

float FeelParticlePool::ResidualHoldAfterEmitWindow(const FeelParticleEmitter* system) {
    if (system == nullptr) {
        return RecycleHoldSeconds(0.45f);
    }
    return RecycleHoldSeconds(system->LongestStartLifetime());
}

// ---- Emission rules ----

void FeelParticlePool::SetBurstCount(FeelParticleSettings& emission, int count) {
    emission.bursts.assign(1, FeelParticleBurst{0.0f, std::max(1, std::min(count, MaxBurstCount))});
}

void FeelParticlePool::ApplyEmissionBurstCount(FeelParticleEmitter* system, int count, int maxClamp) {
    if (system == nullptr) {
        return;
    }
    const int n = count < 1 ? 1 : std::clamp(count, 1, std::max(maxClamp, 1));
    FeelParticleSettings& settings = system->Settings();
    settings.maxParticles = std::max(settings.maxParticles, n);
    settings.rateOverTime = 0.0f;
    SetBurstCount(settings, n);
}

void FeelParticlePool::PlayOneShotEmit(FeelParticleEmitter* system, int count, int maxClamp) {
    if (system == nullptr) {
        return;
    }
    StopAndClear(*system);
    const int n = count < 1 ? 1 : std::clamp(count, 1, std::max(maxClamp, 1));
    ApplyEmissionBurstCount(system, n, maxClamp);
    system->Settings().maxParticles = n;
    // The burst is emitted by hand below, so playing must not emit it again.
    const std::vector<FeelParticleBurst> bursts = system->Settings().bursts;
    system->Settings().bursts.clear();
    system->Play();
    system->Settings().bursts = bursts;
    system->Emit(n);
}

void FeelParticlePool::ApplyBurstParams(FeelParticleEmitter* system, int count, const Color& color, float lifetime,
                                        float speed) {
    if (system == nullptr) {
        return;
    }
    FeelParticleSettings& settings = system->Settings();
    const float life = std::max(lifetime, 0.05f);
    settings.duration = life;
    settings.startLifetimeMin = life;
    settings.startLifetimeMax = life;
    settings.startSpeedMin = speed;
    settings.startSpeedMax = speed;
    settings.startColor = color;
    const int n = std::clamp(count, 1, BurstMaxCount);
    settings.maxParticles = std::max(settings.maxParticles, n);
    settings.rateOverTime = 0.0f;
    SetBurstCount(settings, n);
    // Each system keeps its own copy of the fade, so refilling it for the next
    // burst never alters one already playing.
    settings.fadeOverLifetime = true;
    settings.fadeStartColor = color;
    settings.fadeEndColor = color;
}

void FeelParticlePool::ApplyDashSmokeParams(FeelParticleEmitter* system, float duration, int burstCount,
                                            float rateScale) {
    if (system == nullptr) {
        return;
    }
    const float scale = std::clamp(rateScale, 0.0f, 1.0f);
    const float length = std::max(duration, DashMinDuration);
    const float rate = scale == 0.0f ? 0.0f : std::max(DashBaseRate(length), DashMinRate) * scale;
    const int bursts = std::clamp(burstCount, 1, DashMaxBursts);
    FeelParticleSettings& settings = system->Settings();
    settings.duration = length;
    settings.looping = false;
    settings.maxParticles =
        std::clamp(bursts + static_cast<int>(std::ceil(length * std::max(rate, 0.01f))) + 8, 8, 64);
    settings.rateOverTime = rate;
    SetBurstCount(settings, bursts);
}

int FeelParticlePool::DashTrailMinParticleCount(float duration, int burstCount) {
    const float length = std::max(duration, DashMinDuration);
    const float rate = std::max(DashBaseRate(length), DashMinRate);
    return std::clamp(burstCount, 1, DashMaxBursts) + static_cast<int>(std::ceil(length * rate));
}

// ---- Shared materials ----

const FeelParticleMaterial* FeelParticlePool::SharedMaterial() {
    SharedStatics& statics = Statics();
    if (!statics.shaderAvailable) {
        return nullptr;
    }
    if (!statics.shared) {
        statics.shared = MakeMaterial("FeelParticleShared", Color::White());
    }
    return statics.shared.get();
}

const FeelParticleMaterial* FeelParticlePool::CoinMaterial() {
    SharedStatics& statics = Statics();
    if (!statics.shaderAvailable) {
        return nullptr;
    }
    if (!statics.coin) {
        statics.coin = MakeMaterial("FeelDeliverCoin", DeliverCoinColor);
    }
    return statics.coin.get();
}

const FeelParticleMaterial* FeelParticlePool::MoneyMaterial() {
    SharedStatics& statics = Statics();
    if (!statics.shaderAvailable) {
        return nullptr;
    }
    if (!statics.money) {
        statics.money = MakeMaterial("FeelDeliverMoney", DeliverMoneyColor);
    }
    if (!statics.money->hasBillTexture) {
        statics.money->hasBillTexture = MoneyTextureExists();
        if (!statics.money->hasBillTexture && !statics.warnedMissingMoneyTexture) {
            statics.warnedMissingMoneyTexture = true;
            Log::Warning(
                "[FeelParticlePool] Missing money texture Resources/Feel/money.png — deliver money bills will tint "
                "without bill art.");
        }
    }
    return statics.money.get();
}

const FeelParticleMaterial* FeelParticlePool::MaterialForKind(Kind kind) {
    if (kind == Kind::DeliverMoney) {
        if (const FeelParticleMaterial* money = MoneyMaterial()) {
            return money;
        }
    } else if (kind == Kind::DeliverCoin) {
        if (const FeelParticleMaterial* coin = CoinMaterial()) {
            return coin;
        }
    }
    return SharedMaterial();
}

void FeelParticlePool::SetParticleShaderAvailable(bool available) {
    Statics().shaderAvailable = available;
}

void FeelParticlePool::DestroyPooledObject(FeelParticleEmitter* system) {
    if (system == nullptr) {
        return;
    }
    Platform::Engine::Object::Destroy(&system->GetGameObject());
}

void FeelParticlePool::ResetStaticsOnDomainReload() {
    SharedStatics& statics = Statics();
    statics.shared.reset();
    statics.coin.reset();
    statics.money.reset();
    statics.warnedRentCap = false;
    statics.warnedMissingMoneyTexture = false;
}

}  // namespace Hobnook::Gameplay::Feel
