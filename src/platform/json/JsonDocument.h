#pragma once
// Hand-written JSON files (a gesture script, a recording, a level, the
// settings) read and written through one small API, so that no caller sees
// the JSON library behind it:
//   JsonDocument  owns a parsed or built value; parsing never throws: a
//                 syntax error gives its byte offset, and a number beyond any
//                 double (1e400) names the member that holds it
//                 ("gestures[0].at").
//   JsonValue     reads one value inside a document (a cheap view).
//   JsonEdit      changes one value inside a document, or builds it.
// The save text has its own reader and writer (Json.h); this is for files
// whose members are looked at one by one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace octo {

// Reading a value as a kind it does not have (String() of a number).
struct JsonAccessError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct JsonMember;

// A view of one value of a document, valid while the document lives and the
// value is not changed. A default view is null.
class JsonValue {
public:
    JsonValue() = default;

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;   // whole or not
    bool IsInteger() const;  // written without fraction or exponent
    bool IsUnsigned() const; // an integer read without a minus sign, or set from an unsigned one
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    // Elements of an array, members of an object; 0 for null, 1 for any other value.
    size_t Size() const;
    bool Empty() const { return Size() == 0; }
    // The element at `index` < Size() of an array.
    JsonValue operator[](size_t index) const;
    JsonValue operator[](int index) const { return (*this)[static_cast<size_t>(index)]; }
    // The member `key` of an object; none when absent or when this is not an object.
    std::optional<JsonValue> Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key).has_value(); }
    // The member `key`, or a null view when there is none.
    JsonValue operator[](std::string_view key) const { return Find(key).value_or(JsonValue()); }
    JsonValue operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // The members of an object in key order; none for any other value.
    std::vector<JsonMember> Members() const;
    // The elements of an array; none for any other value.
    std::vector<JsonValue> Elements() const;

    // The value as that kind; a number converts between kinds as a C++
    // conversion does. Throws JsonAccessError for a value of another kind.
    double Double() const;
    float Float() const;
    int64_t Int() const;
    uint64_t Unsigned() const;
    bool Bool() const;
    const std::string& String() const;
    // Whether this is the string `text`.
    bool Equals(std::string_view text) const;

    // The value as compact JSON text.
    std::string Dump() const;

    // The same value: same kind (a whole number equals a float of its value),
    // same members and elements.
    friend bool operator==(JsonValue a, JsonValue b);

private:
    friend class JsonDocument;
    friend class JsonEdit;
    explicit JsonValue(const void* node) : _node(node) {}
    const void* _node = nullptr;
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

// Changes one value of a document in place. Valid while the document lives;
// an element of an array is no longer valid once the array grows or shrinks.
class JsonEdit {
public:
    // The member `key`, added as null when absent (a null value becomes an object first).
    JsonEdit operator[](std::string_view key) const;
    JsonEdit operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // The element at `index` < Size() of an array.
    JsonEdit operator[](size_t index) const;
    JsonEdit operator[](int index) const { return (*this)[static_cast<size_t>(index)]; }
    // A new null element at the end (a null value becomes an array first).
    JsonEdit Push() const;

    // Sets the value. Numbers keep their kind: a whole number stays whole.
    const JsonEdit& operator=(std::nullptr_t) const;
    const JsonEdit& operator=(bool value) const;
    const JsonEdit& operator=(int value) const;
    const JsonEdit& operator=(long value) const;
    const JsonEdit& operator=(long long value) const;
    const JsonEdit& operator=(unsigned value) const;
    const JsonEdit& operator=(unsigned long value) const;
    const JsonEdit& operator=(unsigned long long value) const;
    const JsonEdit& operator=(double value) const;
    const JsonEdit& operator=(const char* value) const;
    const JsonEdit& operator=(std::string value) const;
    // A copy of `value`, which may come from another document.
    const JsonEdit& operator=(JsonValue value) const;
    // A handle is not reassigned: `a = b` copies b's value into a.
    const JsonEdit& operator=(const JsonEdit& other) const { return *this = other.View(); }
    JsonEdit(const JsonEdit&) = default;
    void SetEmptyObject() const;
    void SetEmptyArray() const;

    // Removes the member `key` of an object (nothing when absent), or the
    // element at `index` of an array.
    void Erase(std::string_view key) const;
    void Erase(size_t index) const;

    JsonValue View() const { return JsonValue(_node); }

private:
    friend class JsonDocument;
    explicit JsonEdit(void* node) : _node(node) {}
    void* _node;
};

class JsonDocument {
public:
    JsonDocument(); // null
    ~JsonDocument();
    JsonDocument(const JsonDocument& other);
    JsonDocument& operator=(const JsonDocument& other);
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    JsonValue Root() const;
    JsonEdit Edit();
    std::string Dump() const { return Root().Dump(); }

private:
    friend bool ParseJsonDocument(std::string_view, JsonDocument&, std::string&, bool);
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Parses `text` into `out`. On failure returns false with `out` null and
// `error` set to one line without the file name: "not valid JSON (at byte
// 12: ...)" or "gestures[0].at: number out of range". `ignoreComments` lets
// /* */ and // comments through.
bool ParseJsonDocument(std::string_view text, JsonDocument& out, std::string& error,
                       bool ignoreComments = false);
// The document of `text`, or a null one when it is not JSON.
JsonDocument ParseJsonOrNull(std::string_view text);

} // namespace octo
