/*
 * Wraps nlohmann::json so that its types stay out of the header: views and edit handles carry an
 * untyped node pointer, which the two Node functions turn back into a library value.
 * ParseJsonDocument has the library's parser drive a handler that builds the tree and tracks the
 * path of the current value for error messages. Reads start at Root and changes at Edit, and both
 * lead into the tree owned by Impl. Library exceptions raised inside Guarded leave as
 * JsonAccessError.
 */
#include "platform/json/JsonDocument.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/io/Quoted.h"

namespace octo {
namespace {

using Json = nlohmann::json;

// A null pointer, as in a default JsonValue, resolves to one shared null value, so a chain of
// lookups through missing members ends in null.
const Json& Node(const void* node) {
    static const Json null;
    return node ? *static_cast<const Json*>(node) : null;
}

// There is no null check here: a JsonEdit is built from the address of an existing node, in Edit
// or in its own lookups.
Json& Node(void* node) {
    return *static_cast<Json*>(node);
}

// The library's errors as ours, so that callers need not know it.
template <typename F> decltype(auto) Guarded(F read) {
    try {
        // decltype(auto) passes a returned reference through unchanged. Callers take its address,
        // so a copy here would leave them pointing at a temporary.
        return read();
    } catch (const Json::exception& e) {
        throw JsonAccessError(e.what());
    }
}

// The library's own document builder, plus the path of the value being read
// so that an error can name its member.
class PathTrackingSax {
public:
    explicit PathTrackingSax(Json& out) : _dom(out, /*allow_exceptions=*/false) {}

    bool null() { return Value(_dom.null()); }
    bool boolean(bool v) { return Value(_dom.boolean(v)); }
    bool number_integer(Json::number_integer_t v) { return Value(_dom.number_integer(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value(_dom.number_unsigned(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return Value(_dom.number_float(v, s));
    }
    bool string(Json::string_t& v) { return Value(_dom.string(v)); }
    bool binary(Json::binary_t& v) { return Value(_dom.binary(v)); }
    bool start_object(std::size_t n) {
        _frames.push_back({false, 0, {}});
        return _dom.start_object(n);
    }
    bool key(Json::string_t& k) {
        _frames.back().key = k;
        return _dom.key(k);
    }
    bool end_object() {
        // Pop first, so that Value counts the finished object in the enclosing array and not in
        // the object's own frame.
        _frames.pop_back();
        return Value(_dom.end_object());
    }
    bool start_array(std::size_t n) {
        _frames.push_back({true, 0, {}});
        return _dom.start_array(n);
    }
    bool end_array() {
        _frames.pop_back();
        return Value(_dom.end_array());
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& e) {
        _failed = true;
        _byte = position;
        _what = e.what();
        _outOfRange = e.id == 406;
        return false;
    }

    bool Failed() const { return _failed; }
    std::string Describe() const {
        std::string what = _what;
        // "[json.exception.parse_error.101] parse error at line 1, ..."
        if (!what.empty() && what[0] == '[')
            if (size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
        if (_outOfRange) return Path() + ": number out of range";
        // The library's message can quote bytes of the input, so it is escaped to keep the error
        // on one line.
        return "not valid JSON (at byte " + std::to_string(_byte) + ": " + Escaped(what) + ")";
    }

private:
    struct Frame {
        bool array;
        size_t index;
        std::string key;
    };

    // A value of the innermost array is done: the next one has the next index.
    bool Value(bool ok) {
        // In [1, 1e400] the 1 raises the index to 1; the second number goes to parse_error without
        // passing here, so the path still reads [1].
        if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
        return ok;
    }

    std::string Path() const {
        std::string path;
        // Frames run from outermost to innermost: key gestures, array index 0 and key at give
        // gestures[0].at. A bare 1e400 has no frames and gives (top).
        for (const Frame& f : _frames) {
            if (f.array) {
                path += "[" + std::to_string(f.index) + "]";
            } else {
                if (!path.empty()) path += '.';
                path += Escaped(f.key);
            }
        }
        return path.empty() ? std::string("(top)") : path;
    }

    // Writes straight into the Json given to the constructor, which must outlive this object and
    // may hold a partial tree when parsing stops early.
    nlohmann::detail::json_sax_dom_parser<Json> _dom;
    std::vector<Frame> _frames;
    bool _failed = false;
    bool _outOfRange = false;
    size_t _byte = 0;
    std::string _what;
};

} // namespace

// JsonValue

bool JsonValue::IsNull() const {
    return Node(_node).is_null();
}
bool JsonValue::IsBool() const {
    return Node(_node).is_boolean();
}
bool JsonValue::IsNumber() const {
    return Node(_node).is_number();
}
bool JsonValue::IsInteger() const {
    return Node(_node).is_number_integer();
}
bool JsonValue::IsUnsigned() const {
    return Node(_node).is_number_unsigned();
}
bool JsonValue::IsString() const {
    return Node(_node).is_string();
}
bool JsonValue::IsArray() const {
    return Node(_node).is_array();
}
bool JsonValue::IsObject() const {
    return Node(_node).is_object();
}

size_t JsonValue::Size() const {
    return Node(_node).size();
}

JsonValue JsonValue::operator[](size_t index) const {
    return JsonValue(&Guarded([&]() -> const Json& { return Node(_node).at(index); }));
}

std::optional<JsonValue> JsonValue::Find(std::string_view key) const {
    const Json& node = Node(_node);
    auto it = node.find(key);
    if (it == node.end()) return std::nullopt;
    return JsonValue(&*it);
}

std::vector<JsonMember> JsonValue::Members() const {
    std::vector<JsonMember> members;
    const Json& node = Node(_node);
    if (!node.is_object()) return members;
    for (auto it = node.begin(); it != node.end(); ++it)
        members.push_back({it.key(), JsonValue(&*it)});
    return members;
}

std::vector<JsonValue> JsonValue::Elements() const {
    std::vector<JsonValue> elements;
    const Json& node = Node(_node);
    if (!node.is_array()) return elements;
    for (const Json& element : node)
        elements.push_back(JsonValue(&element));
    return elements;
}

double JsonValue::Double() const {
    return Guarded([&] { return Node(_node).get<double>(); });
}
float JsonValue::Float() const {
    return Guarded([&] { return Node(_node).get<float>(); });
}
int64_t JsonValue::Int() const {
    return Guarded([&] { return Node(_node).get<int64_t>(); });
}
uint64_t JsonValue::Unsigned() const {
    return Guarded([&] { return Node(_node).get<uint64_t>(); });
}
bool JsonValue::Bool() const {
    return Guarded([&] { return Node(_node).get<bool>(); });
}
// The reference leads to the string inside the tree, with no copy, so changing or dropping that
// value invalidates it.
const std::string& JsonValue::String() const {
    return Guarded([&]() -> const std::string& { return Node(_node).get_ref<const std::string&>(); });
}
bool JsonValue::Equals(std::string_view text) const {
    const Json& node = Node(_node);
    return node.is_string() && node.get_ref<const std::string&>() == text;
}

std::string JsonValue::Dump() const {
    return Node(_node).dump();
}

bool operator==(JsonValue a, JsonValue b) {
    return Node(a._node) == Node(b._node);
}

// JsonEdit

JsonEdit JsonEdit::operator[](std::string_view key) const {
    // The library's operator[] inserts a missing key and turns null into an object; on other kinds
    // it throws, which becomes JsonAccessError.
    return JsonEdit(&Guarded([&]() -> Json& { return Node(_node)[std::string(key)]; }));
}

JsonEdit JsonEdit::operator[](size_t index) const {
    return JsonEdit(&Guarded([&]() -> Json& { return Node(_node).at(index); }));
}

JsonEdit JsonEdit::Push() const {
    return JsonEdit(&Guarded([&]() -> Json& { return Node(_node).emplace_back(nullptr); }));
}

const JsonEdit& JsonEdit::operator=(std::nullptr_t value) const {
    Node(_node) = value;
    return *this;
}

const JsonEdit& JsonEdit::operator=(bool value) const {
    Node(_node) = value;
    return *this;
}

const JsonEdit& JsonEdit::operator=(int value) const {
    Node(_node) = value;
    return *this;
}

// int, long and long long have separate overloads because int64_t is long on some platforms and
// long long on others; without the matching one the call would be ambiguous.
const JsonEdit& JsonEdit::operator=(long value) const {
    Node(_node) = value;
    return *this;
}

const JsonEdit& JsonEdit::operator=(long long value) const {
    Node(_node) = value;
    return *this;
}

const JsonEdit& JsonEdit::operator=(unsigned value) const {
    Node(_node) = value;
    return *this;
}

const JsonEdit& JsonEdit::operator=(unsigned long value) const {
    Node(_node) = value;
    return *this;
}

const JsonEdit& JsonEdit::operator=(unsigned long long value) const {
    Node(_node) = value;
    return *this;
}

const JsonEdit& JsonEdit::operator=(double value) const {
    Node(_node) = value;
    return *this;
}

// Without this overload a string literal would become a bool, since that standard conversion beats
// the one to std::string.
const JsonEdit& JsonEdit::operator=(const char* value) const {
    Node(_node) = value;
    return *this;
}

const JsonEdit& JsonEdit::operator=(std::string value) const {
    Node(_node) = std::move(value);
    return *this;
}

const JsonEdit& JsonEdit::operator=(JsonValue value) const {
    // The copy is complete before the target changes, so the value may be a view into the very
    // node being replaced.
    Json copy = Node(value._node);
    Node(_node) = std::move(copy);
    return *this;
}

void JsonEdit::SetEmptyObject() const {
    Node(_node) = Json::object();
}
void JsonEdit::SetEmptyArray() const {
    Node(_node) = Json::array();
}
void JsonEdit::Erase(std::string_view key) const {
    Guarded([&] { return Node(_node).erase(std::string(key)); });
}

void JsonEdit::Erase(size_t index) const {
    Guarded([&] {
        Node(_node).erase(index);
        return 0;
    });
}

// JsonDocument

struct JsonDocument::Impl {
    Json root;
};

JsonDocument::JsonDocument() : _impl(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(const JsonDocument& other)
    : _impl(other._impl ? std::make_unique<Impl>(*other._impl) : std::make_unique<Impl>()) {}
JsonDocument& JsonDocument::operator=(const JsonDocument& other) {
    // Copies into a temporary and then moves it in: if the copy throws, this document keeps its
    // value. Handles into the old tree become invalid.
    if (this != &other) *this = JsonDocument(other);
    return *this;
}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonValue JsonDocument::Root() const {
    return JsonValue(_impl ? &_impl->root : nullptr);
}

JsonEdit JsonDocument::Edit() {
    // A moved-from document has no Impl; one is made so that the handle points at a real node.
    if (!_impl) _impl = std::make_unique<Impl>();
    return JsonEdit(&_impl->root);
}

bool ParseJsonDocument(std::string_view text, JsonDocument& document, std::string& error,
                       bool ignoreComments) {
    // Starting afresh gives a non-null _impl even for a moved-from document. The old tree is gone
    // before the text is read, so the text must not point into it.
    document = JsonDocument();
    Json& out = document._impl->root;

    PathTrackingSax sax(out);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &sax, Json::input_format_t::json,
                                    /*strict=*/true, ignoreComments);
    if (ok && !sax.Failed()) return true;
    error = sax.Failed() ? sax.Describe() : std::string("not valid JSON");
    // The builder may have filled part of the tree before the error; dropping it leaves the
    // document null.
    out = Json();
    return false;
}

JsonDocument ParseJsonOrNull(std::string_view text) {
    JsonDocument document;
    std::string error;
    ParseJsonDocument(text, document, error);
    return document;
}

} // namespace octo
