#include "platform/json/JsonReader.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

namespace octo {
namespace {

// Floats parse straight to 32 bits (strtof), so a shortest round-trip text
// comes back as the very same float; a detour through double could round twice.
using Json =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

} // namespace

struct JsonReader::Document {
    Json root;
};

struct JsonReader::Frame {
    const Json* node;
    const char* name; // the member this frame was entered through, or null for an element
    size_t index;     // the element index this frame was entered through
    size_t nextIndex; // arrays: the next element to visit
};

JsonReader::JsonReader(std::string_view text) : _document(std::make_unique<Document>()) {
    try {
        _document->root = Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep the position and cause.
        std::string_view what = e.what();
        if (!what.empty() && what.front() == '[') {
            const size_t close = what.find("] ");
            if (close != std::string_view::npos) what.remove_prefix(close + 2);
        }
        _error = "the text is not valid JSON: " + std::string(what);
        return;
    }
    if (!_document->root.is_object()) {
        _error = "the text is not a JSON object";
        return;
    }
    _frames.push_back({&_document->root, nullptr, 0, 0});
}

JsonReader::~JsonReader() = default;

const void* JsonReader::Next(const char* name, size_t* elementIndex) {
    if (_frames.empty()) return nullptr;
    Frame& top = _frames.back();
    const Json& node = *top.node;
    if (name != nullptr) {
        if (!node.is_object()) return nullptr;
        auto it = node.find(name);
        return it == node.end() ? nullptr : &*it;
    }
    if (!node.is_array() || top.nextIndex >= node.size()) return nullptr;
    *elementIndex = top.nextIndex;
    return &node[top.nextIndex++];
}

void JsonReader::Warn(const char* name, size_t elementIndex, const char* wanted) {
    std::string path;
    for (size_t i = 1; i < _frames.size(); ++i) {
        const Frame& f = _frames[i];
        if (f.name != nullptr) {
            if (!path.empty()) path += '.';
            path += f.name;
        } else {
            path += '[' + std::to_string(f.index) + ']';
        }
    }
    if (name != nullptr) {
        if (!path.empty()) path += '.';
        path += name;
    } else {
        path += '[' + std::to_string(elementIndex) + ']';
    }
    _warnings.push_back("'" + path + "' is not " + wanted + "; the default is kept");
}

void JsonReader::Int64(const char* name, int64_t& value, int64_t min, int64_t max) {
    size_t index = 0;
    const auto* node = static_cast<const Json*>(Next(name, &index));
    if (node == nullptr) return;
    if (node->is_number_integer() && !node->is_number_unsigned()) {
        const int64_t v = node->get<int64_t>();
        if (v >= min && v <= max) {
            value = v;
            return;
        }
    } else if (node->is_number_unsigned()) {
        const uint64_t v = node->get<uint64_t>();
        if (v <= static_cast<uint64_t>(max)) {
            value = static_cast<int64_t>(v);
            return;
        }
    } else if (node->is_number_float()) {
        // Another writer may spell a whole number as 3.0.
        const float v = node->get<float>();
        if (std::isfinite(v) && v == std::trunc(v) && v >= static_cast<float>(min) &&
            v < -static_cast<float>(min) && static_cast<int64_t>(v) <= max) {
            value = static_cast<int64_t>(v);
            return;
        }
    }
    Warn(name, index, "an integer in range");
}

void JsonReader::Float(const char* name, float& value) {
    size_t index = 0;
    const auto* node = static_cast<const Json*>(Next(name, &index));
    if (node == nullptr) return;
    if (node->is_number()) {
        const float v = node->get<float>();
        if (std::isfinite(v)) {
            value = v;
            return;
        }
    }
    if (!node->is_null()) Warn(name, index, "a finite number");
}

void JsonReader::Bool(const char* name, bool& value) {
    size_t index = 0;
    const auto* node = static_cast<const Json*>(Next(name, &index));
    if (node == nullptr) return;
    if (node->is_boolean()) {
        value = node->get<bool>();
        return;
    }
    Warn(name, index, "true or false");
}

void JsonReader::String(const char* name, std::string& value) {
    size_t index = 0;
    const auto* node = static_cast<const Json*>(Next(name, &index));
    if (node == nullptr) return;
    if (node->is_string()) {
        value = node->get_ref<const std::string&>();
        return;
    }
    Warn(name, index, "a string");
}

bool JsonReader::BeginObject(const char* name) {
    size_t index = 0;
    const auto* node = static_cast<const Json*>(Next(name, &index));
    if (node == nullptr) return false;
    if (!node->is_object()) {
        if (!node->is_null()) Warn(name, index, "an object");
        return false;
    }
    _frames.push_back({node, name, index, 0});
    return true;
}

void JsonReader::EndObject() {
    if (_frames.size() > 1) _frames.pop_back();
}

std::optional<size_t> JsonReader::BeginArray(const char* name, size_t) {
    size_t index = 0;
    const auto* node = static_cast<const Json*>(Next(name, &index));
    if (node == nullptr) return std::nullopt;
    if (!node->is_array()) {
        if (!node->is_null()) Warn(name, index, "an array");
        return std::nullopt;
    }
    _frames.push_back({node, name, index, 0});
    return node->size();
}

void JsonReader::EndArray() {
    if (_frames.size() > 1) _frames.pop_back();
}

} // namespace octo
