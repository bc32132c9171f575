#pragma once

#include <string>

namespace Platform::Device {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

// The clipboard of a headless run: it keeps the text for whoever reads it.
class HeadlessClipboard : public IClipboard {
public:
    void SetText(const std::string& text) override {
        _text = text;
        ++_setCount;
    }
    std::string GetText() const override { return _text; }
    int SetCount() const { return _setCount; }

private:
    std::string _text;
    int _setCount = 0;
};

}  // namespace Platform::Device
