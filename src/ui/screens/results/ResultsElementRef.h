#pragma once

#include <memory>

namespace Platform::UI::Document {
class Element;
}

namespace HN::UI::Screens {

// An element of a screen's document that may be destroyed under the screen:
// Get gives none once it went.
template <typename T>
class ResultsElementRef {
public:
    void Set(T* element) {
        _element = element;
        _life = element != nullptr ? element->LifeToken() : std::weak_ptr<const bool>();
    }
    T* Get() const { return _life.expired() ? nullptr : _element; }

private:
    T* _element = nullptr;
    std::weak_ptr<const bool> _life;
};

}  // namespace HN::UI::Screens
