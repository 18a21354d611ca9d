#pragma once
// A parsed JSON text as one flat array of nodes, in text order: a container
// is followed by its contents (an object's members as key, value, key,
// value...) and knows where its contents end, so a reader can skip a value
// without visiting it. Built by a parser without recursion (any depth) that
// accepts exactly JSON (RFC 8259, UTF-8); numbers are read straight to
// 64-bit integers or to 32-bit floats, strings are kept as views into the text
// unless they hold escapes. Internal to the JSON reader.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace octo {

struct JsonNode {
    enum class Kind : uint8_t { Null, Bool, Int, Unsigned, Float, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    uint32_t end = 0;   // index one past this value's last node
    uint32_t count = 0; // arrays: elements; objects: members
    union {
        int64_t integer;    // Int
        uint64_t unsigned_; // Unsigned: above INT64_MAX
        float number;       // Float
    };
    std::string_view text; // String: the characters, unescaped
    JsonNode() : integer(0) {}
};

class JsonTree {
public:
    // Parses `text`, which must outlive the document. On failure Error() says
    // what and where, and there are no nodes.
    explicit JsonTree(std::string_view text);

    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    const std::vector<JsonNode>& Nodes() const { return _nodes; }

private:
    bool Fail(const char* at, const char* what);
    bool ParseValue(const char*& p);
    bool ParseString(const char*& p, std::string_view& out);
    bool ParseNumber(const char*& p, JsonNode& node);

    std::string_view _text;
    std::vector<JsonNode> _nodes;
    std::deque<std::string> _unescaped; // strings that held escapes; a deque keeps their views valid
    std::string _error;
};

} // namespace octo
