#include "platform/json/JsonWriter.h"

#include <algorithm>
#include <cstring>

#include "platform/json/JsonNumber.h"

namespace octo {
namespace {

// Room kept ahead of the cursor for one token besides its key: a number, a
// literal, a bracket and a comma.
constexpr size_t kTokenRoom = kJsonNumberRoom + 8;
constexpr size_t kFirstRoom = 4096;

} // namespace

void JsonWriter::Open() {
    const size_t used = _out.size();
    // Up to the capacity already there: a reused buffer costs no allocation.
    _out.resize(std::max(_out.capacity(), used + kFirstRoom));
    _cursor = _out.data() + used;
    _end = _out.data() + _out.size();
    _afterValue = false;
}

void JsonWriter::Grow(size_t bytes) {
    const size_t used = static_cast<size_t>(_cursor - _out.data());
    _out.resize(std::max(_out.size() * 2, used + bytes + kFirstRoom));
    _cursor = _out.data() + used;
    _end = _out.data() + _out.size();
}

void JsonWriter::Close() {
    _out.resize(static_cast<size_t>(_cursor - _out.data()));
    _cursor = _end = nullptr;
}

void JsonWriter::Key(const char* name) {
    if (name == nullptr) {
        Room(kTokenRoom);
        if (_afterValue) *_cursor++ = ',';
        return;
    }
    // Member names are our own identifiers: nothing to escape.
    const size_t length = std::strlen(name);
    Room(length + 4 + kTokenRoom);
    if (_afterValue) *_cursor++ = ',';
    *_cursor++ = '"';
    std::memcpy(_cursor, name, length);
    _cursor += length;
    *_cursor++ = '"';
    *_cursor++ = ':';
}

void JsonWriter::Int64(const char* name, int64_t& value, int64_t, int64_t) {
    Key(name);
    _cursor = WriteJsonInt(_cursor, value);
    _afterValue = true;
}

void JsonWriter::Float(const char* name, float& value) {
    Key(name);
    _cursor = WriteJsonFloat(_cursor, value);
    _afterValue = true;
}

void JsonWriter::Bool(const char* name, bool& value) {
    Key(name);
    if (value) {
        std::memcpy(_cursor, "true", 4);
        _cursor += 4;
    } else {
        std::memcpy(_cursor, "false", 5);
        _cursor += 5;
    }
    _afterValue = true;
}

void JsonWriter::String(const char* name, std::string& value) {
    Key(name);
    // Rare and short (no save holds one yet): spelt through a string.
    std::string quoted;
    AppendJsonString(quoted, value);
    Room(quoted.size());
    std::memcpy(_cursor, quoted.data(), quoted.size());
    _cursor += quoted.size();
    _afterValue = true;
}

bool JsonWriter::BeginObject(const char* name) {
    Key(name);
    *_cursor++ = '{';
    _afterValue = false;
    return true;
}

void JsonWriter::EndObject() {
    Room(kTokenRoom);
    *_cursor++ = '}';
    _afterValue = true;
}

std::optional<size_t> JsonWriter::BeginArray(const char* name, size_t size) {
    Key(name);
    *_cursor++ = '[';
    _afterValue = false;
    return size;
}

void JsonWriter::EndArray() {
    Room(kTokenRoom);
    *_cursor++ = ']';
    _afterValue = true;
}

} // namespace octo
