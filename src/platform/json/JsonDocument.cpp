#include "platform/json/JsonDocument.h"

#include <vector>

#include "platform/io/Quoted.h"

namespace octo {
namespace {

using Json = nlohmann::json;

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
        if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
        return ok;
    }

    std::string Path() const {
        std::string path;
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

    nlohmann::detail::json_sax_dom_parser<Json> _dom;
    std::vector<Frame> _frames;
    bool _failed = false;
    bool _outOfRange = false;
    size_t _byte = 0;
    std::string _what;
};

} // namespace

bool ParseJsonDocument(std::string_view text, Json& out, std::string& error, bool ignoreComments) {
    out = Json();
    PathTrackingSax sax(out);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &sax, Json::input_format_t::json,
                                    /*strict=*/true, ignoreComments);
    if (ok && !sax.Failed()) return true;
    error = sax.Failed() ? sax.Describe() : std::string("not valid JSON");
    out = Json();
    return false;
}

} // namespace octo
