/*
 * Reads typed fields out of a parsed JSON object into variables that already hold their defaults.
 * Parse makes the root reader, and Object and Objects make readers for nested objects that share
 * ownership of the same document. The scalar reads look a key up, check its kind and only then
 * assign, so a rejected value leaves the variable as it was. Vectors and colours are read as
 * nested objects, one component at a time, while arrays are filtered element by element.
 */
#include "platform/engine/FieldReader.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Platform::Engine {

using Json = nlohmann::json;

namespace {

// Goes by how the number was written: 3 passes, but 3.0 is parsed as floating point and does not.
bool IsWholeNumber(const Json& value) {
    return value.is_number_integer();
}

// Whole numbers pass too, so 3 can fill a float or double field.
bool IsNumber(const Json& value) {
    return value.is_number();
}

bool IsBoolean(const Json& value) {
    return value.is_boolean();
}

bool IsString(const Json& value) {
    return value.is_string();
}

bool IsObject(const Json& value) {
    return value.is_object();
}

}  // namespace

std::optional<FieldReader> FieldReader::Parse(const std::string& text, std::string* error) {
    // With exceptions turned off, bad text gives a discarded value, which is tested next, instead
    // of a throw.
    auto document = std::make_shared<Json>(Json::parse(text, nullptr, false));
    if (document->is_discarded()) {
        if (error != nullptr) {
            *error = "not valid JSON";
        }
        return std::nullopt;
    }
    if (!document->is_object()) {
        if (error != nullptr) {
            *error = "not a JSON object";
        }
        return std::nullopt;
    }
    // The pointer is taken before the move, which leaves the local shared pointer null. The JSON
    // value itself stays where it is, so the pointer remains good.
    const Json* root = document.get();
    return FieldReader(std::move(document), root);
}

// Returns a pointer into the shared document, good for as long as some reader holds that document.
// The node is an object in each reader, since Parse, Object and Objects check this before making
// one.
const Json* FieldReader::Find(const std::string& key) const {
    const auto found = _node->find(key);
    return found == _node->end() ? nullptr : &*found;
}

// True for a key that is present with any value, even null or one of a kind that Read would
// refuse.
bool FieldReader::Has(const std::string& key) const {
    return Find(key) != nullptr;
}

void FieldReader::WrongKind(const std::string& key, const char* expected) const {
    Log::Warning("data field \"" + key + "\" is not " + expected + "; default kept");
}

const Json* FieldReader::FindOfKind(const std::string& key, bool (*isKind)(const Json&),
                                    const char* expected) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return nullptr;
    }
    if (!isKind(*value)) {
        WrongKind(key, expected);
        return nullptr;
    }
    return value;
}

void FieldReader::Read(const std::string& key, int& field) const {
    const Json* value = FindOfKind(key, IsWholeNumber, "a whole number");
    if (value == nullptr) {
        return;
    }
    // Fetched as 64 bits first so that the range can be tested before narrowing. For example,
    // 3000000000 is above the int maximum of 2147483647, so it is warned about and the field keeps
    // its default.
    const std::int64_t number = value->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        WrongKind(key, "a whole number in range");
        return;
    }
    field = static_cast<int>(number);
}

void FieldReader::Read(const std::string& key, long long& field) const {
    const Json* value = FindOfKind(key, IsWholeNumber, "a whole number");
    if (value == nullptr) {
        return;
    }
    field = value->get<long long>();
}

void FieldReader::Read(const std::string& key, float& field) const {
    // Starts from the field's own value, so if the double overload assigns nothing, the same value
    // comes back: widening a float to double and narrowing it again is exact.
    double wide = field;
    Read(key, wide);
    field = static_cast<float>(wide);
}

void FieldReader::Read(const std::string& key, double& field) const {
    const Json* value = FindOfKind(key, IsNumber, "a number");
    if (value == nullptr) {
        return;
    }
    field = value->get<double>();
}

void FieldReader::Read(const std::string& key, bool& field) const {
    const Json* value = FindOfKind(key, IsBoolean, "true or false");
    if (value == nullptr) {
        return;
    }
    field = value->get<bool>();
}

void FieldReader::Read(const std::string& key, std::string& field) const {
    const Json* value = FindOfKind(key, IsString, "a string");
    if (value == nullptr) {
        return;
    }
    field = value->get<std::string>();
}

// Components are independent: {"x": 5} sets x and leaves y at its default.
void FieldReader::Read(const std::string& key, Vector2& field) const {
    if (const std::optional<FieldReader> object = Object(key)) {
        object->Read("x", field.x);
        object->Read("y", field.y);
    }
}

void FieldReader::Read(const std::string& key, Vector3& field) const {
    if (const std::optional<FieldReader> object = Object(key)) {
        object->Read("x", field.x);
        object->Read("y", field.y);
        object->Read("z", field.z);
    }
}

void FieldReader::Read(const std::string& key, Color& field) const {
    if (const std::optional<FieldReader> object = Object(key)) {
        object->Read("r", field.r);
        object->Read("g", field.g);
        object->Read("b", field.b);
        object->Read("a", field.a);
    }
}

namespace {

// Shared by the array overloads. Refused elements are dropped without a warning and later ones
// move up, so [1, 2.5, 3] read as ints gives {1, 3}. A missing key or a value that is not an array
// leaves the field alone, but an empty array, or one with no accepted element, empties it.
template <typename T, typename Accept>
void ReadArray(const Json* value, std::vector<T>& field, Accept accept) {
    if (value == nullptr || !value->is_array()) {
        return;
    }
    // Built apart from the field, so the old contents stay until the whole array has been read.
    std::vector<T> items;
    for (const Json& element : *value) {
        if (accept(element)) {
            items.push_back(element.get<T>());
        }
    }
    field = std::move(items);
}

}  // namespace

void FieldReader::Read(const std::string& key, std::vector<std::string>& field) const {
    ReadArray(Find(key), field, IsString);
}

void FieldReader::Read(const std::string& key, std::vector<int>& field) const {
    ReadArray(Find(key), field, [](const Json& element) {
        // The kind is tested before the value is fetched, and the range test keeps the later
        // conversion to int from cutting off digits.
        return element.is_number_integer() &&
               element.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
               element.get<std::int64_t>() <= std::numeric_limits<int>::max();
    });
}

void FieldReader::Read(const std::string& key, std::vector<float>& field) const {
    ReadArray(Find(key), field, IsNumber);
}

std::optional<FieldReader> FieldReader::Object(const std::string& key) const {
    const Json* value = FindOfKind(key, IsObject, "an object");
    if (value == nullptr) {
        return std::nullopt;
    }
    // The nested reader shares ownership of the document, so it may outlive the reader it came
    // from.
    return FieldReader(_document, value);
}

std::vector<FieldReader> FieldReader::Objects(const std::string& key) const {
    std::vector<FieldReader> elements;
    const Json* value = Find(key);
    if (value == nullptr || !value->is_array()) {
        return elements;
    }
    for (const Json& element : *value) {
        if (element.is_object()) {
            // Points at the element inside the document. The readers hold the document as const
            // and do not change it, so the address stays good.
            elements.push_back(FieldReader(_document, &element));
        }
    }
    return elements;
}

}  // namespace Platform::Engine
