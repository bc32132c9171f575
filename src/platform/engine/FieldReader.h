#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {

// Fills plain records from a JSON object by field name. A missing key, or a
// value of another kind, leaves the field at its default (the latter with a
// warning naming the key). Vectors are {"x", "y", "z"}; colours {"r", "g", "b", "a"}.
//
// A record reads itself:
//   struct Recipe { std::string output; int score = 10; void Read(const FieldReader& r) {
//       r.Read("output", output); r.Read("score", score); } };
class FieldReader {
public:
    // Parses text; none (with the parse error in error) when it is not a JSON object.
    static std::optional<FieldReader> Parse(const std::string& text, std::string* error = nullptr);

    bool Has(const std::string& key) const;

    void Read(const std::string& key, int& field) const;
    void Read(const std::string& key, long long& field) const;
    void Read(const std::string& key, float& field) const;
    void Read(const std::string& key, double& field) const;
    void Read(const std::string& key, bool& field) const;
    void Read(const std::string& key, std::string& field) const;
    void Read(const std::string& key, Vector2& field) const;
    void Read(const std::string& key, Vector3& field) const;
    void Read(const std::string& key, Color& field) const;
    void Read(const std::string& key, std::vector<std::string>& field) const;
    void Read(const std::string& key, std::vector<int>& field) const;
    void Read(const std::string& key, std::vector<float>& field) const;

    // A nested object; none when missing or not an object.
    std::optional<FieldReader> Object(const std::string& key) const;
    // The object elements of an array; empty when missing. Non-objects are skipped.
    std::vector<FieldReader> Objects(const std::string& key) const;

    // A list of records, each read by its Read(const FieldReader&); kept as it is when the key is missing.
    template <typename T>
    void ReadList(const std::string& key, std::vector<T>& field) const {
        if (!Has(key)) {
            return;
        }
        field.clear();
        for (const FieldReader& element : Objects(key)) {
            T item{};
            item.Read(element);
            field.push_back(std::move(item));
        }
    }

private:
    FieldReader(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* node)
        : _document(std::move(document)), _node(node) {}
    const nlohmann::json* Find(const std::string& key) const;
    // The value under key when it is of the kind isKind accepts; null when it
    // is missing, and null with a warning naming the key when it is another kind.
    const nlohmann::json* FindOfKind(const std::string& key, bool (*isKind)(const nlohmann::json&),
                                     const char* expected) const;
    void WrongKind(const std::string& key, const char* expected) const;

    std::shared_ptr<const nlohmann::json> _document;  // keeps _node alive
    const nlohmann::json* _node = nullptr;
};

}  // namespace Platform::Engine
