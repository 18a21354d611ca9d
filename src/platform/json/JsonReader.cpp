/*
 * Fills records from a flat array of parsed nodes, at the pace of the Describe functions: the
 * constructor parses the text and opens the root frame, and the typed readers ask Next for the
 * node of a member or of the next array element. BeginObject and BeginArray push the frame that
 * later lookups work in; EndObject and EndArray pop it. A value of the wrong kind leaves the
 * member as it was, and the open frames supply the path that names it in a warning.
 */
#include "platform/json/JsonReader.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "platform/json/JsonTree.h"

namespace octo {

struct JsonReader::Document {
    explicit Document(std::string_view text) : parsed(text) {}
    JsonTree parsed;
};

// One open object or array. The name is not copied, so it must stay valid until the matching End
// call.
struct JsonReader::Frame {
    uint32_t node;
    const char* name;  // the member this frame was entered through, or null for an element
    size_t index;      // the element index this frame was entered through
    uint32_t nextNode; // arrays: the node of the next element to visit
    size_t nextIndex;  // arrays: its index
};

JsonReader::JsonReader(std::string_view text) : _document(std::make_unique<Document>(text)) {
    const JsonTree& doc = _document->parsed;
    if (!doc.Ok()) {
        _error = "the text is not valid JSON: " + doc.Error();
        return;
    }
    if (doc.Nodes().front().kind != JsonNode::Kind::Object) {
        _error = "the text is not a JSON object";
        return;
    }
    // The root object is node 0 and its first child is node 1. After an error no frame is pushed,
    // so Next finds nothing and values stay as they are.
    _frames.push_back({0, nullptr, 0, 1, 0});
}

JsonReader::~JsonReader() = default;

const void* JsonReader::Next(const char* name, size_t* elementIndex) {
    // Taken and cleared before any early return, so that the mark covers just this lookup and not
    // a later one.
    const bool mayBeAbsent = std::exchange(_mayBeAbsent, false);
    if (_frames.empty()) return nullptr;
    Frame& top = _frames.back();
    const std::vector<JsonNode>& nodes = _document->parsed.Nodes();
    const JsonNode& node = nodes[top.node];
    if (name != nullptr) {
        if (node.kind != JsonNode::Kind::Object) return nullptr;
        // The last of equal names wins, as when a member is assigned twice.
        const size_t length = std::strlen(name);
        const JsonNode* found = nullptr;
        // A key node is followed by its value, whose end is the index of the next key. In
        // {"a":[1,2],"b":3} the keys are nodes 1 and 5: the array at node 2 ends at 5, and the 3
        // at node 6 ends at 7, the object's own end.
        for (uint32_t key = top.node + 1; key < node.end; key = nodes[key + 1].end) {
            const std::string_view k = nodes[key].text;
            if (k.size() == length && std::memcmp(k.data(), name, length) == 0) found = &nodes[key + 1];
        }
        if (found == nullptr && !mayBeAbsent) Default(name, 0);
        return found;
    }
    // The place moves on before the caller checks the kind, so an element of the wrong kind is
    // passed over and the next one still lines up.
    if (node.kind != JsonNode::Kind::Array || top.nextNode >= node.end) return nullptr;
    *elementIndex = top.nextIndex++;
    const JsonNode* element = &nodes[top.nextNode];
    top.nextNode = element->end;
    return element;
}

std::string JsonReader::PathOf(const char* name, size_t elementIndex) const {
    std::string path;
    // Frame 0 is the root and has no name. A frame named lines, one for element 2 and the name id
    // give lines[2].id.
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
    return path;
}

void JsonReader::Warn(const char* name, size_t elementIndex, const char* wanted) {
    _warnings.push_back("'" + PathOf(name, elementIndex) + "' is not " + wanted + "; the default is kept");
}

void JsonReader::Default(const char* name, size_t elementIndex) {
    // The count goes on past the limit; only the paths stop being stored.
    if (++_defaultedCount <= kMaxDefaultedNamed) _defaulted.push_back(PathOf(name, elementIndex));
}

void JsonReader::Int64(const char* name, int64_t& value, int64_t min, int64_t max) {
    size_t index = 0;
    const auto* node = static_cast<const JsonNode*>(Next(name, &index));
    if (node == nullptr) return;
    if (node->kind == JsonNode::Kind::Int) {
        if (node->integer >= min && node->integer <= max) {
            value = node->integer;
            return;
        }
    } else if (node->kind == JsonNode::Kind::Unsigned) {
        if (node->unsigned_ <= static_cast<uint64_t>(max)) {
            value = static_cast<int64_t>(node->unsigned_);
            return;
        }
    } else if (node->kind == JsonNode::Kind::Float) {
        // Another writer may spell a whole number as 3.0.
        const float v = node->number;
        // The upper bound is -min because max may not fit a float: the int64_t maximum, 2^63 - 1,
        // rounds up to 2^63, and converting that back would overflow. -min is exactly 2^63, so the
        // strict comparison keeps it out.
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
    const auto* node = static_cast<const JsonNode*>(Next(name, &index));
    if (node == nullptr) return;
    float v = 0;
    bool number = true;
    switch (node->kind) {
    case JsonNode::Kind::Float:
        v = node->number;
        break;
    case JsonNode::Kind::Int:
        v = static_cast<float>(node->integer);
        break;
    case JsonNode::Kind::Unsigned:
        v = static_cast<float>(node->unsigned_);
        break;
    default:
        number = false;
    }
    if (number && std::isfinite(v)) {
        value = v;
        return;
    }
    // WriteJsonFloat spells NaN and infinities as null, so a null here counts as a defaulted
    // member and gives no warning.
    if (node->kind != JsonNode::Kind::Null)
        Warn(name, index, "a finite number");
    else
        Default(name, index);
}

void JsonReader::Bool(const char* name, bool& value) {
    size_t index = 0;
    const auto* node = static_cast<const JsonNode*>(Next(name, &index));
    if (node == nullptr) return;
    if (node->kind == JsonNode::Kind::Bool) {
        value = node->boolean;
        return;
    }
    Warn(name, index, "true or false");
}

void JsonReader::String(const char* name, std::string& value) {
    size_t index = 0;
    const auto* node = static_cast<const JsonNode*>(Next(name, &index));
    if (node == nullptr) return;
    if (node->kind == JsonNode::Kind::String) {
        value.assign(node->text);
        return;
    }
    Warn(name, index, "a string");
}

bool JsonReader::BeginObject(const char* name) {
    size_t index = 0;
    const auto* node = static_cast<const JsonNode*>(Next(name, &index));
    if (node == nullptr) return false;
    if (node->kind != JsonNode::Kind::Object) {
        if (node->kind != JsonNode::Kind::Null)
            Warn(name, index, "an object");
        else
            Default(name, index);
        return false;
    }
    const auto at = static_cast<uint32_t>(node - _document->parsed.Nodes().data());
    _frames.push_back({at, name, index, at + 1, 0});
    return true;
}

void JsonReader::EndObject() {
    // The root frame is never popped, since lookups need an open frame.
    if (_frames.size() > 1) _frames.pop_back();
}

std::optional<size_t> JsonReader::BeginArray(const char* name, size_t) {
    size_t index = 0;
    const auto* node = static_cast<const JsonNode*>(Next(name, &index));
    if (node == nullptr) return std::nullopt;
    if (node->kind != JsonNode::Kind::Array) {
        if (node->kind != JsonNode::Kind::Null)
            Warn(name, index, "an array");
        else
            Default(name, index);
        return std::nullopt;
    }
    const auto at = static_cast<uint32_t>(node - _document->parsed.Nodes().data());
    _frames.push_back({at, name, index, at + 1, 0});
    // Archive's Field sizes the list by this count, then asks for that many elements with a null
    // name.
    return node->count;
}

void JsonReader::EndArray() {
    if (_frames.size() > 1) _frames.pop_back();
}

} // namespace octo
