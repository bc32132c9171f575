/*
 * Recycles particle systems by kind through two stores: a stack of inactive free systems per kind
 * and a slot list of rented ones. Rent takes from the stack or builds a system, the caller sets it
 * up with the static emission helpers and plays it, and Return resets it and files it back. A
 * kind's live count covers its free and rented systems together, so moves between the stores leave
 * it alone, while creation, destruction and abandonment change it. Materials, meshes and warning
 * flags sit in one static block that all pools share.
 */
#include "gameplay/presentation/feel/FeelParticlePool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "gameplay/presentation/feel/FeelParticleKindSetup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/fx/ParticleSystemRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Gameplay::Feel {

namespace {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Platform::Fx::ParticleSystem;
using Platform::Fx::StopBehavior;
using Platform::Render::Material;
using Platform::Render::Mesh;
using Platform::Render::Shader;

// Burst counts passed to ApplyBurstParams are held to 1 to 32, well below MaxBurstCount, which
// SetBurstCount enforces for every caller.
constexpr int BurstMaxCount = 32;
constexpr int DashMaxBursts = 16;
constexpr float DashEmitInterval = 0.05f;
// One particle per DashEmitInterval: 1 / 0.05 = 20 a second.
constexpr float DashMinRate = 20.0f;
// Shorter dashes are treated as this long, which also keeps the division in DashBaseRate away from
// zero.
constexpr float DashMinDuration = 0.06f;
// Applied to a cylinder 1 across and 2 tall, so the height factor is half the coin's thickness: 2
// * 0.018 = 0.036, matching DeliverCoinThickness.
constexpr Vector3 CoinDiscScale{0.21f, 0.018f, 0.21f};

// The pointers stay null until first asked for, and a failed build leaves them null so that a
// later call tries again.
struct SharedStatics {
    bool shaderAvailable = true;
    std::shared_ptr<Material> shared;
    std::shared_ptr<Material> coin;
    std::shared_ptr<Material> money;
    std::shared_ptr<Mesh> sphere;
    std::shared_ptr<Mesh> coinDisc;
    bool warnedRentCap = false;
    bool warnedMissingMoneyTexture = false;
    // Refilled for every burst; a system copies it when given it, so a refill
    // never reaches a burst already playing.
    Platform::Fx::Gradient burstGradient;
};

// Built on first use, so it does not depend on the initialisation order of statics in other source
// files.
SharedStatics& Statics() {
    static SharedStatics statics;
    return statics;
}

// The names are in order of preference and the first one found wins. Null means that none of them
// exists, and the material builders pass that null on.
std::shared_ptr<Shader> ParticleShader() {
    for (const char* name :
         {"Particles/Standard Unlit", "Universal Render Pipeline/Particles/Unlit", "Sprites/Default"}) {
        if (std::shared_ptr<Shader> shader = Shader::Find(name)) {
            return shader;
        }
    }
    return nullptr;
}

// The candidate shaders do not share one set of properties, so a setting that the chosen shader
// lacks is skipped.
void SetWhenPresent(Material& material, const char* property, float value) {
    if (material.HasProperty(property)) {
        material.SetFloat(property, value);
    }
}

// Unlit, alpha-blended (source alpha, one minus source alpha), drawn after
// the opaque scene without writing depth and from both sides.
void MakeAlphaBlended(Material& material) {
    // _Mode and _Surface are two shader families' switches for the same choice. Both are tried
    // because the shader is picked at run time.
    SetWhenPresent(material, "_Mode", 2.0f);     // fade
    SetWhenPresent(material, "_Surface", 1.0f);  // transparent
    material.SetOverrideTag("RenderType", "Transparent");
    SetWhenPresent(material, "_SrcBlend", 5.0f);
    SetWhenPresent(material, "_DstBlend", 10.0f);
    SetWhenPresent(material, "_ZWrite", 0.0f);
    SetWhenPresent(material, "_Cull", 0.0f);
    // Blending replaces alpha testing here: a cutoff would give hard edges where the particles
    // should fade out softly.
    material.EnableKeyword("_ALPHABLEND_ON");
    material.DisableKeyword("_ALPHATEST_ON");
    material.SetRenderQueue(3000);
}

std::shared_ptr<Material> MakeMaterial(const char* name, const Color& tint) {
    std::shared_ptr<Shader> shader = ParticleShader();
    if (!shader) {
        return nullptr;
    }
    auto material = std::make_shared<Material>(shader);
    material->SetName(name);
    MakeAlphaBlended(*material);
    // The tint goes to whichever colour property the shader has, as well as to the main colour, so
    // callers need not know which shader was found.
    for (const char* colour : {"_BaseColor", "_Color"}) {
        if (material->HasProperty(colour)) {
            material->SetColor(colour, tint);
        }
    }
    material->SetMainColor(tint);
    return material;
}

// The bill picture from the packaged resources, or none when it is missing or unreadable.
std::shared_ptr<Platform::Render::Texture2D> LoadMoneyTexture() {
    const std::string fileName = std::string(FeelParticlePool::MoneyTextureResourcesPath) + ".png";
    const std::filesystem::path path = std::filesystem::path(HOBNOOK_RESOURCE_DIR) / fileName;
    // Binary mode keeps the image bytes exact on platforms that translate line endings in text
    // mode.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return nullptr;
    }
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of a vector.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto texture = std::make_shared<Platform::Render::Texture2D>(2, 2);
    // A failed decode returns null, so the caller treats a broken picture like a missing one and
    // no useless texture ends up on the material.
    if (!texture->LoadImage(bytes)) {
        return nullptr;
    }
    texture->SetName("money");
    return texture;
}

// MoneyMaterial asks this before loading, so a bill picture already in place is not read from disk
// again.
bool HoldsATexture(const Material& material) {
    for (const char* slot : {"_MainTex", "_BaseMap"}) {
        if (material.HasProperty(slot) && material.GetTexture(slot)) {
            return true;
        }
    }
    return material.MainTexture() != nullptr;
}

// An enum value cast from an integer can lie outside the named kinds, and Index does no checking.
// Public entry points that index the per-kind arrays with a caller's kind test it here first.
bool IsKnownKind(FeelParticlePool::Kind kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < FeelParticlePool::KindCount;
}

// Clearing matters as much as stopping: particles left alive would show up again in the system's
// next use.
void StopAndClear(ParticleSystem& system) {
    system.Stop(true, StopBehavior::StopEmittingAndClear);
}

// The emit count k has k - 1 gaps between its first and last particle, so the rate is gaps over
// time: k = 7 over 0.2 s gives 6 / 0.2 = 30 a second. Below two particles there is no gap to
// measure and the minimum rate stands in. The duration must be above zero, which both callers
// ensure by raising it to DashMinDuration first.
float DashBaseRate(float duration) {
    const int k = FeelMotionMath::DashTrailEmitCount(duration, DashEmitInterval);
    return k < 2 ? DashMinRate : static_cast<float>(k - 1) / duration;
}

}  // namespace

FeelParticlePool::FeelParticlePool(Transform* root) : _root(root) {
    for (auto& stack : _free) {
        stack.reserve(DefaultWarmPerKind);
    }
    // Rented systems cannot outnumber the live cap of 7 * 24 = 168, so the slot list does not need
    // to grow beyond this reservation.
    _inUseSlots.reserve(static_cast<std::size_t>(KindCount * MaxPerKind));
}

// A value outside the enum comes back as its number, so object names and log lines stay readable
// for it too.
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

ParticleSystem* FeelParticlePool::Create(Kind kind) {
    // Checked before any object is made, so a failure leaves nothing in the scene and no count to
    // undo.
    if (SharedMaterial() == nullptr) {
        return nullptr;
    }
    GameObject* object = GameObject::Create("FeelPS_" + KindName(kind));
    // The root is held as a handle because it can be destroyed before the pool. The new object
    // then stays at the top level.
    if (Transform* root = _root.Get()) {
        object->GetTransform().SetParent(root, false);
    }
    // A system added to an active object starts at once; it waits for its caller instead.
    ParticleSystem* system = object->AddComponent<ParticleSystem>();
    system->Main().playOnAwake = false;
    system->Emission().rateOverTime = 0.0f;
    StopAndClear(*system);
    FeelParticleKindSetup::Configure(*system, kind);
    // The system counts as live from here on, so the caller must file it as free or as rented. The
    // cap is not tested here: Warm and Rent do that before calling.
    ++_liveCount[Index(kind)];
    return system;
}

// ---- Pool operations ----

void FeelParticlePool::Warm(int perKind) {
    if (SharedMaterial() == nullptr) {
        return;
    }
    const int target = std::clamp(perKind, 0, MaxPerKind);
    for (int index = 0; index < KindCount; ++index) {
        const Kind kind = static_cast<Kind>(index);
        // Two limits apply, the free systems still lacking and the room under the cap. With a
        // target of 4, 1 free and 22 live, the lesser of 3 and 2 gives 2 new systems. A zero or
        // negative result skips the loop, so warming to a lower number does not remove systems.
        const int wanted = std::min(target - FreeCount(kind), MaxPerKind - _liveCount[index]);
        for (int i = 0; i < wanted; ++i) {
            ParticleSystem* system = Create(kind);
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
    ParticleSystem* system = nullptr;
    // Handles whose system was destroyed while waiting are dropped on the way to a live one.
    // Lowering the count for each makes room under the cap, so the build below can replace them.
    while (!stack.empty() && system == nullptr) {
        const SystemHandle top = stack.back();
        stack.pop_back();
        system = top.Get();
        if (system == nullptr) {
            LowerLiveCount(kind);
        }
    }
    if (system == nullptr) {
        if (_liveCount[Index(kind)] >= MaxPerKind) {
            // One flag serves all kinds, so only the first kind to reach its cap is logged until
            // the statics are reset.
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
    Platform::Fx::ParticleSystemRenderer* renderer = system->Renderer();
    const std::shared_ptr<Material> material = MaterialForKind(kind);
    // A free system may still carry a material from before the shared ones were reset or rebuilt,
    // so it is compared again at every rental. If no material is available the renderer keeps what
    // it has.
    if (renderer != nullptr && material && renderer->SharedMaterial() != material) {
        renderer->SetSharedMaterial(material);
    }
    const SystemHandle handle(system);
    AddInUse(handle, kind);
    // Activation does not start the effect, since playOnAwake is off. The caller sets its
    // parameters and then plays it.
    system->GetGameObject().SetActive(true);
    return handle;
}

void FeelParticlePool::Return(const SystemHandle& system, Kind kind) {
    (void)kind;  // the kind recorded at rental decides where it goes
    if (system.InstanceId() == 0) {
        return;
    }
    // A second return of the same handle finds no slot and ends here, which keeps one system from
    // being filed twice and then rented to two callers.
    const std::optional<std::size_t> slot = FindInUseSlot(system.InstanceId());
    if (!slot) {
        return;
    }
    // Copied because removing the slot empties the entry, while its handle and kind are still
    // needed below.
    const InUseEntry entry = *_inUseSlots[*slot];
    RemoveInUseSlot(*slot);
    ParticleSystem* live = entry.system.Get();
    // The system was destroyed while rented: nothing can be filed, but its place under the cap
    // must be given back.
    if (live == nullptr) {
        LowerLiveCount(entry.kind);
        return;
    }
    FileAsFree(*live, entry.kind);
}

// The caller must already have taken the system out of the rented slots. The live count stays as
// it is when the system is filed, because free systems count as live.
void FeelParticlePool::FileAsFree(ParticleSystem& system, Kind kind) {
    StopAndClear(system);
    Transform& transform = system.GetTransform();
    // The parent is set first because the local position, rotation and scale that follow are
    // relative to it. This undoes any attachment or scaling made during the rental.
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
    // With a full stack the system is destroyed instead, so here the live count does drop.
    DestroyPooledObject(&system);
    LowerLiveCount(kind);
}

// Gives a rented system up without stopping, filing or destroying it. Its place under the cap
// becomes free, and a later Return of the same handle is ignored.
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
        // The handle's stored identity outlives the system, so a filled slot with a dead handle
        // marks a system destroyed from outside.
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
    // The entries are copied first, so the loop below does not walk the slot list while slots are
    // being emptied. Each one is looked up again and skipped if its slot has gone by then.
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
        if (ParticleSystem* live = entry.system.Get()) {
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
    // Both lists must be emptied together: a leftover free slot number would point past the end of
    // the cleared slot list at the next rental.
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

// Counts free and rented systems together. One destroyed from outside stays in the number until
// Rent, Return or one of the clean-up calls comes across it.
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

// Tests the bookkeeping and not the object, so a rented system that was destroyed still counts as
// in use until it is returned or abandoned.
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
    // Matching by instance id instead of by pointer lets the entry of a destroyed system still be
    // found and removed.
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
    // If slots 0, 1 and 2 are rented and 1 and then 0 are returned, the next rental takes slot 0
    // and the one after it slot 1.
    if (!_freeSlots.empty()) {
        const std::size_t slot = _freeSlots.back();
        _freeSlots.pop_back();
        _inUseSlots[slot] = entry;
        return slot;
    }
    _inUseSlots.emplace_back(entry);
    return _inUseSlots.size() - 1;
}

// Empties the slot without erasing it, because erasing would shift later entries and spoil the
// numbers kept in _freeSlots. The slot must be filled: emptying it twice would list it twice and
// lower the in-use count twice.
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
    // Even a zero lifetime is held for 0.05 + 0.25 = 0.3 s.
    return std::max(lifetime, 0.05f) + RecycleBufferSeconds;
}

float FeelParticlePool::LongestStartLifetime(const ParticleSystem& system) {
    return system.Main().startLifetime.constantMax;
}

float FeelParticlePool::HoldSecondsFromSystem(const ParticleSystem* system, float extra) {
    if (system == nullptr) {
        return RecycleHoldSeconds(extra + 0.5f);
    }
    // Particles may outlive the emission period or the reverse, so the longer one counts. A
    // lifetime of up to 1.15 s, a duration of 1 s and an extra of 0.2 s give 1.35 + 0.25 = 1.6 s.
    // A negative extra cannot shorten the hold.
    const float longest = std::max(LongestStartLifetime(*system), system->Main().duration);
    return RecycleHoldSeconds(longest + std::max(extra, 0.0f));
}

float FeelParticlePool::ResidualHoldAfterEmitWindow(const ParticleSystem* system) {
    if (system == nullptr) {
        return RecycleHoldSeconds(0.45f);
    }
    // The duration is left out because emission is taken to be over: the last particle born then
    // needs at most its own lifetime.
    return RecycleHoldSeconds(LongestStartLifetime(*system));
}

// ---- Emission rules ----

void FeelParticlePool::SetBurstCount(Platform::Fx::EmissionModule& emission, int count) {
    // Replaces any earlier bursts with a single one at time 0, so repeated setup of a recycled
    // system does not pile bursts up.
    emission.bursts.assign(1, Platform::Fx::EmissionBurst{0.0f, std::max(1, std::min(count, MaxBurstCount))});
}

void FeelParticlePool::ApplyEmissionBurstCount(ParticleSystem* system, int count, int maxClamp) {
    if (system == nullptr) {
        return;
    }
    // A ceiling below 1 is raised to 1, since std::clamp needs its upper bound to be no lower than
    // its lower one. A count of 40 with a ceiling of 24 gives 24, and 0 gives 1.
    const int n = count < 1 ? 1 : std::clamp(count, 1, std::max(maxClamp, 1));
    // The particle limit is only raised here, so that it cannot cut the burst short.
    system->Main().maxParticles = std::max(system->Main().maxParticles, n);
    system->Emission().rateOverTime = 0.0f;
    SetBurstCount(system->Emission(), n);
}

void FeelParticlePool::PlayOneShotEmit(ParticleSystem* system, int count, int maxClamp) {
    if (system == nullptr) {
        return;
    }
    // Leftover particles would take up places under the exact limit set below, so they are cleared
    // first.
    StopAndClear(*system);
    const int n = count < 1 ? 1 : std::clamp(count, 1, std::max(maxClamp, 1));
    ApplyEmissionBurstCount(system, n, maxClamp);
    // Exactly n may live, so the play's own burst and the emit below never add up past n.
    system->Main().maxParticles = n;
    system->Play(true);
    system->Emit(n);
}

void FeelParticlePool::ApplyBurstParams(ParticleSystem* system, int count, const Color& color, float lifetime,
                                        float speed) {
    if (system == nullptr) {
        return;
    }
    Platform::Fx::MainModule& main = system->Main();
    const float life = std::max(lifetime, 0.05f);
    // The emission period equals the particle lifetime, so HoldSecondsFromSystem gets the same
    // value from both.
    main.duration = life;
    main.startLifetime = life;
    main.startSpeed = speed;
    main.startColor = color;
    const int n = std::clamp(count, 1, BurstMaxCount);
    main.maxParticles = std::max(main.maxParticles, n);
    system->Emission().rateOverTime = 0.0f;
    SetBurstCount(system->Emission(), n);
    Platform::Fx::Gradient& fade = Statics().burstGradient;
    // The fade's alpha runs from 1 to 0 whatever alpha the given color has. That alpha travels in
    // startColor.
    fade.SetKeys({{color, 0.0f}, {color, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    system->ColorOverLifetime().enabled = true;
    system->ColorOverLifetime().color = fade;
}

void FeelParticlePool::ApplyDashSmokeParams(ParticleSystem* system, float duration, int burstCount, float rateScale) {
    if (system == nullptr) {
        return;
    }
    const float scale = std::clamp(rateScale, 0.0f, 1.0f);
    const float length = std::max(duration, DashMinDuration);
    // The minimum rate is applied before scaling, so a scale of 0.5 can bring the rate down to 10
    // a second. A scale of exactly 0 leaves just the opening burst.
    const float rate = scale == 0.0f ? 0.0f : std::max(DashBaseRate(length), DashMinRate) * scale;
    const int bursts = std::clamp(burstCount, 1, DashMaxBursts);
    Platform::Fx::MainModule& main = system->Main();
    main.duration = length;
    main.loop = false;
    // Room for the burst, the trail and 8 spare, kept within 8 to 64. A burst of 4 and a rate of
    // 20 over 0.5 s give 4 + 10 + 8 = 22.
    main.maxParticles = std::clamp(bursts + static_cast<int>(std::ceil(length * std::max(rate, 0.01f))) + 8, 8, 64);
    system->Emission().rateOverTime = rate;
    SetBurstCount(system->Emission(), bursts);
}

// The same sum as in ApplyDashSmokeParams at full rate scale, without the 8 spare places or the
// limit of 64: a burst of 4 with 20 a second over 0.5 s gives 14.
int FeelParticlePool::DashTrailMinParticleCount(float duration, int burstCount) {
    const float length = std::max(duration, DashMinDuration);
    const float rate = std::max(DashBaseRate(length), DashMinRate);
    return std::clamp(burstCount, 1, DashMaxBursts) + static_cast<int>(std::ceil(length * rate));
}

// ---- Shared materials and meshes ----

std::shared_ptr<Material> FeelParticlePool::SharedMaterial() {
    SharedStatics& statics = Statics();
    // The switch is tested before the cached material, so turning shaders off takes effect even
    // after the material has been built.
    if (!statics.shaderAvailable) {
        return nullptr;
    }
    if (!statics.shared) {
        statics.shared = MakeMaterial("FeelParticleShared", Color::White());
    }
    return statics.shared;
}

std::shared_ptr<Material> FeelParticlePool::CoinMaterial() {
    SharedStatics& statics = Statics();
    if (!statics.shaderAvailable) {
        return nullptr;
    }
    if (!statics.coin) {
        statics.coin = MakeMaterial("FeelDeliverCoin", DeliverCoinColor);
    }
    return statics.coin;
}

std::shared_ptr<Material> FeelParticlePool::MoneyMaterial() {
    SharedStatics& statics = Statics();
    if (!statics.shaderAvailable) {
        return nullptr;
    }
    if (!statics.money) {
        statics.money = MakeMaterial("FeelDeliverMoney", DeliverMoneyColor);
    }
    // Kept apart from building the material, so a missing picture is looked for again at later
    // calls while the tinted material is already in use. The warning is logged once until the
    // statics are reset.
    if (statics.money && !HoldsATexture(*statics.money)) {
        if (std::shared_ptr<Platform::Render::Texture2D> bill = LoadMoneyTexture()) {
            for (const char* slot : {"_MainTex", "_BaseMap"}) {
                if (statics.money->HasProperty(slot)) {
                    statics.money->SetTexture(slot, bill);
                }
            }
            statics.money->SetMainTexture(bill);
        } else if (!statics.warnedMissingMoneyTexture) {
            statics.warnedMissingMoneyTexture = true;
            Log::Warning(
                "[FeelParticlePool] Missing money texture Resources/Feel/money.png — deliver money bills will tint "
                "without bill art.");
        }
    }
    return statics.money;
}

// A coin or money material that cannot be made falls back to the white shared one. The result is
// null only when that is missing too.
std::shared_ptr<Material> FeelParticlePool::MaterialForKind(Kind kind) {
    if (kind == Kind::DeliverMoney) {
        if (std::shared_ptr<Material> money = MoneyMaterial()) {
            return money;
        }
    } else if (kind == Kind::DeliverCoin) {
        if (std::shared_ptr<Material> coin = CoinMaterial()) {
            return coin;
        }
    }
    return SharedMaterial();
}

// Materials already built are kept while the switch is off and are handed out again once it is
// back on.
void FeelParticlePool::SetParticleShaderAvailable(bool available) {
    Statics().shaderAvailable = available;
}

std::shared_ptr<Mesh> FeelParticlePool::SphereMesh() {
    SharedStatics& statics = Statics();
    if (!statics.sphere) {
        const std::shared_ptr<Mesh> primitive =
            Platform::Render::Primitives::SharedMesh(Platform::Render::PrimitiveType::Sphere);
        if (primitive) {
            // Cloned because the primitive is shared: renaming it directly would change it for its
            // other users.
            statics.sphere = primitive->Clone();
            statics.sphere->SetName("FeelSoftSphere");
        }
    }
    return statics.sphere;
}

std::shared_ptr<Mesh> FeelParticlePool::CoinDiscMesh() {
    SharedStatics& statics = Statics();
    if (!statics.coinDisc) {
        const std::shared_ptr<Mesh> cylinder =
            Platform::Render::Primitives::SharedMesh(Platform::Render::PrimitiveType::Cylinder);
        if (!cylinder) {
            return nullptr;
        }
        // The built-in cylinder is 1 across and 2 tall: scaled to a coin.
        std::shared_ptr<Mesh> disc = cylinder->Clone();
        std::vector<Vector3> vertices = disc->Vertices();
        for (Vector3& vertex : vertices) {
            vertex = Vector3::Scale(vertex, CoinDiscScale);
        }
        // The scaling was done on a copy of the vertices, so it has to be written back before the
        // bounds and normals are worked out. The old normals no longer fit, because the height
        // shrinks far more than the width.
        disc->SetVertices(std::move(vertices));
        disc->RecalculateBounds();
        disc->RecalculateNormals();
        disc->SetName("FeelCoinDisc");
        statics.coinDisc = disc;
    }
    return statics.coinDisc;
}

// Destroys the whole game object, not just the particle component. The pool's counts are not
// touched, so callers adjust them.
void FeelParticlePool::DestroyPooledObject(ParticleSystem* system) {
    if (system == nullptr) {
        return;
    }
    Platform::Engine::Object::Destroy(&system->GetGameObject());
}

// Drops the cached assets, which are then rebuilt on demand, and lets both warnings appear again.
// The shader switch keeps its value.
void FeelParticlePool::ResetStaticsOnDomainReload() {
    SharedStatics& statics = Statics();
    statics.shared.reset();
    statics.coin.reset();
    statics.money.reset();
    statics.sphere.reset();
    statics.coinDisc.reset();
    statics.warnedRentCap = false;
    statics.warnedMissingMoneyTexture = false;
}

}  // namespace Hobnook::Gameplay::Feel
