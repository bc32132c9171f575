#pragma once

#include <cstdint>

namespace Hobnook::Gameplay::Maps {

// The stages of one publish (upload) attempt of the publish popup. Every
// callback of an attempt carries the generation that Begin gave it; a
// callback of an older attempt is refused, so a late reply can never finish
// or fail the attempt that replaced it.
class UgcPublishLifecycle {
public:
    enum class Stage : std::int32_t {
        Idle = 0,
        DirectPublish = 1,
        AcquireUploadUrls = 2,
        UploadMapJson = 3,
        UploadPreview = 4,
        Finalize = 5,
        Finished = 6,
        Abandoned = 7,
    };

    // Starts a fresh attempt whatever the old one's state; returns its generation.
    std::int32_t Begin();
    bool IsActive(std::int32_t generation) const;
    // Only the working stages, and only while the attempt runs unsucceeded.
    bool TryEnter(std::int32_t generation, Stage stage);
    bool TryMarkSucceeded(std::int32_t generation);
    // Claims the attempt's completion once; succeeded tells how it went.
    bool TryFinish(std::int32_t generation, bool* succeeded);
    // Ends an attempt that has neither succeeded nor been claimed, and makes
    // every late callback of it stale.
    bool TryAbandon();

    std::int32_t Generation() const { return _generation; }
    bool IsInProgress() const { return _inProgress; }
    bool Succeeded() const { return _succeeded; }
    bool CompletionClaimed() const { return _completionClaimed; }
    Stage CurrentStage() const { return _stage; }

private:
    bool IsCurrentWorking(std::int32_t generation) const;

    std::int32_t _generation = 0;
    bool _inProgress = false;
    bool _succeeded = false;
    bool _completionClaimed = false;
    Stage _stage = Stage::Idle;
};

}  // namespace Hobnook::Gameplay::Maps
