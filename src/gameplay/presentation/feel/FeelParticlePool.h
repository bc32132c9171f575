#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Handle.h"
#include "platform/fx/ParticleSystem.h"

namespace Platform::Engine {
class Transform;
}

namespace Platform::Render {
class Material;
class Mesh;
}  // namespace Platform::Render

namespace Hobnook::Gameplay::Feel {

// Owns every particle effect of the effects layer: recycled particle systems
// per kind, each configured once from code with its own shape, motion and look,
// rented to the feel service and taken back after they have played, with at
// most MaxPerKind systems of one kind alive at a time.
class FeelParticlePool {
public:
    enum class Kind : int {
        Burst = 0,
        DustRing = 1,
        ChopComplete = 2,
        DeliverCoin = 3,
        DeliverMoney = 4,
        DashSmoke = 5,
        RunDust = 6,
    };

    static constexpr int KindCount = 7;
    static constexpr int DefaultWarmPerKind = 4;
    static constexpr int MaxPerKind = 24;
    static constexpr float RecycleBufferSeconds = 0.25f;
    static constexpr int MaxBurstCount = 32767;
    static constexpr int DeliverParticleCount = 16;
    static constexpr float DeliverCoinDiameter = 0.21f;
    static constexpr float DeliverCoinThickness = 0.036f;
    static constexpr float DeliverMoneyQuadSize = 0.4f;
    static constexpr float DeliverMoneyLifetime = 2.0f;
    static constexpr float DeliverCoinLifetime = 1.0f;
    static constexpr float DeliverSpeedMin = 1.0f;
    static constexpr float DeliverSpeedMax = 5.0f;
    static constexpr float DeliverConeSpreadDegrees = 30.0f;
    static constexpr float DeliverCoinStartSizeMin = 0.95f;
    static constexpr float DeliverCoinStartSizeMax = 1.05f;
    static constexpr const char* MoneyTextureResourcesPath = "Feel/money";
    static constexpr int DustRingParticleCount = 22;
    static constexpr float DustRingLifetimeMin = 0.75f;
    static constexpr float DustRingLifetimeMax = 1.15f;
    static constexpr float DustRingSizeMin = 0.12f;
    static constexpr float DustRingSizeMax = 0.2f;
    static constexpr float DustRingRadius = 0.2f;
    static constexpr float DustRingRadialSpeed = 0.65f;
    static constexpr float DustRingWorldYLift = 0.2f;
    static constexpr float DustRingWorldYVelMin = 0.06f;
    static constexpr float DustRingWorldYVelMax = 0.14f;
    static constexpr int DustRingSortingOrder = 32;
    static constexpr Platform::Engine::Color DeliverCoinColor{1.0f, 0.662745f, 0.164706f, 1.0f};
    static constexpr Platform::Engine::Color DeliverMoneyColor{0.196078f, 0.560784f, 0.458824f, 1.0f};
    static constexpr Platform::Engine::Color DustRingStartColor{0.96f, 0.96f, 0.98f, 0.22f};

    // The root may be null: free systems then wait at the scene's top level.
    explicit FeelParticlePool(Platform::Engine::Transform* root);

    void Warm(int perKind);
    // Systems are handed out and taken back as handles, so a system destroyed
    // behind the pool's back is still recognised and forgotten safely.
    using SystemHandle = Platform::Engine::Handle<Platform::Fx::ParticleSystem>;

    // None when the kind is at its cap or no particle shader exists.
    SystemHandle Rent(Kind kind);
    // Ignored for a system that is not rented; files it under the kind it was rented as.
    void Return(const SystemHandle& system, Kind kind);
    void Abandon(const SystemHandle& system);
    void AbandonDestroyedInUse();
    void ReclaimAllInUse();
    void ClearAll();

    int FreeCount(Kind kind) const;
    int LiveCount(Kind kind) const;
    int InUseCount() const { return _inUseCount; }
    int TotalPooledCount() const;
    bool IsInUse(const SystemHandle& system) const;
    // The first rented system of the kind that still exists, or none.
    SystemHandle TryGetFirstInUse(Kind kind) const;

    static std::string KindName(Kind kind);

    // Hold times before a one-shot system goes back to the pool.
    static float RecycleHoldSeconds(float lifetime);
    static float HoldSecondsFromSystem(const Platform::Fx::ParticleSystem* system, float extra);
    static float ResidualHoldAfterEmitWindow(const Platform::Fx::ParticleSystem* system);
    // The upper constant of the system's start lifetime.
    static float LongestStartLifetime(const Platform::Fx::ParticleSystem& system);

    // Emission rules; each does nothing for a missing system.
    static void SetBurstCount(Platform::Fx::EmissionModule& emission, int count);
    static void ApplyEmissionBurstCount(Platform::Fx::ParticleSystem* system, int count, int maxClamp);
    static void PlayOneShotEmit(Platform::Fx::ParticleSystem* system, int count, int maxClamp);
    static void ApplyBurstParams(Platform::Fx::ParticleSystem* system, int count, const Platform::Engine::Color& color,
                                 float lifetime, float speed);
    static void ApplyDashSmokeParams(Platform::Fx::ParticleSystem* system, float duration, int burstCount,
                                     float rateScale);
    static int DashTrailMinParticleCount(float duration, int burstCount);

    // Shared alpha-blended materials; none while no particle shader exists.
    static std::shared_ptr<Platform::Render::Material> SharedMaterial();
    static std::shared_ptr<Platform::Render::Material> CoinMaterial();
    static std::shared_ptr<Platform::Render::Material> MoneyMaterial();
    static std::shared_ptr<Platform::Render::Material> MaterialForKind(Kind kind);
    // Whether the renderer offers a particle shader at all; true unless it says otherwise.
    static void SetParticleShaderAvailable(bool available);
    // Shared meshes: a sphere 1 across and a coin disc 0.21 across, 0.036 thick.
    static std::shared_ptr<Platform::Render::Mesh> SphereMesh();
    static std::shared_ptr<Platform::Render::Mesh> CoinDiscMesh();
    static void DestroyPooledObject(Platform::Fx::ParticleSystem* system);
    static void ResetStaticsOnDomainReload();

private:
    struct InUseEntry {
        SystemHandle system;
        Kind kind = Kind::Burst;
    };

    Platform::Fx::ParticleSystem* Create(Kind kind);
    void FileAsFree(Platform::Fx::ParticleSystem& system, Kind kind);
    std::optional<std::size_t> FindInUseSlot(int instanceId) const;
    std::size_t AddInUse(const SystemHandle& system, Kind kind);
    void RemoveInUseSlot(std::size_t slot);
    void LowerLiveCount(Kind kind);
    static int Index(Kind kind) { return static_cast<int>(kind); }

    Platform::Engine::Handle<Platform::Engine::Transform> _root;
    std::array<std::vector<SystemHandle>, KindCount> _free;
    std::array<int, KindCount> _liveCount{};
    // Rented systems in slot order; a freed slot is reused first, newest freed
    // first, which is the order TryGetFirstInUse walks.
    std::vector<std::optional<InUseEntry>> _inUseSlots;
    std::vector<std::size_t> _freeSlots;
    int _inUseCount = 0;
};

}  // namespace Hobnook::Gameplay::Feel
