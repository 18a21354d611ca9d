#include "platform/json/JsonWriter.h"

#include "platform/json/JsonNumber.h"

namespace octo {

void JsonWriter::Key(const char* name) {
    // Every value ends in a character other than an opening bracket, so the
    // last character tells whether this is the first entry of its container.
    if (!_out.empty() && _out.back() != '{' && _out.back() != '[') _out += ',';
    if (name == nullptr) return;
    _out += '"';
    _out += name; // member names are our own identifiers: nothing to escape
    _out += "\":";
}

void JsonWriter::Int64(const char* name, int64_t& value, int64_t, int64_t) {
    Key(name);
    AppendJsonInt(_out, value);
}

void JsonWriter::Float(const char* name, float& value) {
    Key(name);
    AppendJsonFloat(_out, value);
}

void JsonWriter::Bool(const char* name, bool& value) {
    Key(name);
    _out += value ? "true" : "false";
}

void JsonWriter::String(const char* name, std::string& value) {
    Key(name);
    AppendJsonString(_out, value);
}

bool JsonWriter::BeginObject(const char* name) {
    Key(name);
    _out += '{';
    return true;
}

void JsonWriter::EndObject() {
    _out += '}';
}

std::optional<size_t> JsonWriter::BeginArray(const char* name, size_t size) {
    Key(name);
    _out += '[';
    return size;
}

void JsonWriter::EndArray() {
    _out += ']';
}

} // namespace octo
