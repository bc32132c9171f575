#pragma once

#include <cstdint>

namespace HN::UI::Screens {

// Marks a publish as in progress and hands out a generation for it, so that
// the publish dialog's late answer (from an earlier dialog, or after the
// editor run ended) is recognised and dropped. Every start and end of a
// publish, and the disposal, move the generation on. Pure.
class MapEditorFlowLifetime {
public:
    // 0 when disposed or already publishing; otherwise the new publish's generation.
    std::int32_t TryBeginPublish();
    // Ends the publish of that generation; false when it is not the current one.
    bool TryFinish(std::int32_t generation);
    // Not disposed, publishing, and the generation is the current one.
    bool IsCurrent(std::int32_t generation) const;
    // Once only: no publish starts or finishes afterwards.
    void Dispose();

    bool IsPublishing() const { return _isPublishing; }
    void SetIsPublishing(bool publishing) { _isPublishing = publishing; }
    std::int32_t Generation() const { return _generation; }
    bool IsDisposed() const { return _disposed; }

private:
    std::int32_t _generation = 0;
    bool _disposed = false;
    bool _isPublishing = false;
};

}  // namespace HN::UI::Screens
