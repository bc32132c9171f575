/*
 * Base for textures: it holds the name, size and sampling settings, while derived classes supply
 * the storage.
 */
#pragma once

#include <string>

namespace Platform::Render {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

// What every texture has: a name, a size and how it is sampled.
class Texture {
public:
    // Virtual, so deleting through a Texture pointer also runs the derived destructor.
    virtual ~Texture() = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode filter) { _filter = filter; }
    TextureWrapMode WrapMode() const { return _wrap; }
    void SetWrapMode(TextureWrapMode wrap) { _wrap = wrap; }

protected:
    // A size of zero or less becomes 1, so code that divides by the size or takes a remainder has
    // a valid divisor.
    Texture(int width, int height) : _width(width > 0 ? width : 1), _height(height > 0 ? height : 1) {}

    // Open to derived classes that resize; they must keep both values above zero and in step with
    // their storage.
    int _width;
    int _height;

private:
    std::string _name;
    FilterMode _filter = FilterMode::Bilinear;
    TextureWrapMode _wrap = TextureWrapMode::Repeat;
};

}  // namespace Platform::Render
