#include "app/GestureScript.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/io/BoundedRead.h"
#include "platform/io/Quoted.h"
#include "platform/json/JsonDocument.h"

namespace octo {

using Json = nlohmann::json;

namespace {

std::string FormatNumber(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Collects the first error with the path of the member it concerns.
struct ScriptReader {
    std::string error;

    bool Fail(const std::string& where, const std::string& what) {
        error = where + ": " + what;
        return false;
    }

    bool ReadTime(const Json& obj, const char* member, const std::string& where, bool required, double& out) {
        auto it = obj.find(member);
        if (it == obj.end()) return required ? Fail(where, std::string("missing \"") + member + "\"") : true;
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
            return Fail(where + "." + member, "expected a number of seconds, 0 or more");
        out = it->get<double>();
        return true;
    }

    bool ReadIndex(const Json& v, const std::string& where, int& out) {
        if (!v.is_number_integer() || v.get<int64_t>() < 0 ||
            v.get<int64_t>() > std::numeric_limits<int>::max())
            return Fail(where, "expected a whole number, 0 or more");
        out = static_cast<int>(v.get<int64_t>());
        return true;
    }

    bool ReadPair(const Json& v, const std::string& where, const char* shape, int& a, int& b) {
        if (!v.is_array() || v.size() != 2) return Fail(where, std::string("expected ") + shape);
        return ReadIndex(v[0], where + "[0]", a) && ReadIndex(v[1], where + "[1]", b);
    }

    bool ReadPoint(const Json& v, const std::string& where, ScriptPoint& out) {
        static const char* const kShapes =
            "expected [x, y] or {\"station\": ID}, {\"ui\": \"NAME\"}, {\"marker\": [LINE, END]}, "
            "{\"link\": [LINE, I]}, {\"train\": [LINE, I]}";
        if (v.is_array()) {
            if (v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return Fail(where, kShapes);
            float x = v[0].get<float>(), y = v[1].get<float>();
            if (!std::isfinite(x) || !std::isfinite(y)) return Fail(where, "coordinates out of range");
            out = WorldPoint{{x, y}};
            return true;
        }
        if (!v.is_object() || v.size() != 1) return Fail(where, kShapes);
        const std::string& kind = v.begin().key();
        const Json& value = v.begin().value();
        if (kind == "station") {
            StationPoint p;
            if (!ReadIndex(value, where + ".station", p.id)) return false;
            out = p;
        } else if (kind == "ui") {
            if (!value.is_string() || value.get<std::string>().empty())
                return Fail(where + ".ui", "expected the name of an interface element");
            out = UiPoint{value.get<std::string>()};
        } else if (kind == "marker") {
            MarkerPoint p;
            if (!ReadPair(value, where + ".marker", "[LINE, END]", p.line, p.end)) return false;
            if (p.end > 1) return Fail(where + ".marker[1]", "expected 0 (first end) or 1 (last end)");
            out = p;
        } else if (kind == "link") {
            LinkPoint p;
            if (!ReadPair(value, where + ".link", "[LINE, I]", p.line, p.index)) return false;
            out = p;
        } else if (kind == "train") {
            TrainPoint p;
            if (!ReadPair(value, where + ".train", "[LINE, I]", p.line, p.index)) return false;
            out = p;
        } else {
            return Fail(where, kShapes);
        }
        return true;
    }

    bool ReadGesture(const Json& g, const std::string& where, Gesture& out) {
        if (!g.is_object()) return Fail(where, "expected an object {\"at\": T, \"path\": [...]}");
        for (auto it = g.begin(); it != g.end(); ++it)
            if (it.key() != "at" && it.key() != "path" && it.key() != "duration" && it.key() != "hold")
                return Fail(where, "unknown member " + Quoted(it.key()) + " (at, path, duration, hold)");
        if (!ReadTime(g, "at", where, true, out.at) || !ReadTime(g, "duration", where, false, out.duration) ||
            !ReadTime(g, "hold", where, false, out.hold))
            return false;
        auto path = g.find("path");
        if (path == g.end()) return Fail(where, "missing \"path\"");
        if (!path->is_array() || path->empty())
            return Fail(where + ".path", "expected a list of one or more points");
        for (size_t i = 0; i < path->size(); ++i) {
            ScriptPoint point;
            if (!ReadPoint((*path)[i], where + ".path[" + std::to_string(i) + "]", point)) return false;
            out.path.push_back(std::move(point));
        }
        // Moving along a path takes time; a zero duration would teleport the finger.
        if (out.path.size() > 1 && out.duration <= 0)
            return Fail(where + ".duration", "a path of several points needs a positive duration");
        return true;
    }

    bool Read(const Json& root, GestureScript& out) {
        if (!root.is_object()) return Fail("(top)", "expected an object {\"gestures\": [...]}");
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "gestures") return Fail("(top)", "unknown member " + Quoted(it.key()));
        auto gestures = root.find("gestures");
        if (gestures == root.end()) return Fail("(top)", "missing \"gestures\"");
        if (!gestures->is_array()) return Fail("gestures", "expected a list of gestures");
        double lift = -1;
        for (size_t i = 0; i < gestures->size(); ++i) {
            std::string where = "gestures[" + std::to_string(i) + "]";
            Gesture g;
            if (!ReadGesture((*gestures)[i], where, g)) return false;
            // One finger: a press while the previous gesture is still down cannot happen.
            if (i > 0 && g.at <= lift)
                return Fail(where + ".at", "starts at " + FormatNumber(g.at) + ", not after gestures[" +
                                               std::to_string(i - 1) + "] lifts at " + FormatNumber(lift));
            lift = g.at + g.duration + g.hold;
            out.gestures.push_back(std::move(g));
        }
        return true;
    }
};

} // namespace

std::string DescribePoint(const ScriptPoint& point) {
    struct Describe {
        std::string operator()(const WorldPoint& p) const {
            return "[" + FormatNumber(p.position.x) + ", " + FormatNumber(p.position.y) + "]";
        }
        std::string operator()(const StationPoint& p) const { return "station " + std::to_string(p.id); }
        std::string operator()(const UiPoint& p) const { return "interface element " + Quoted(p.name); }
        std::string operator()(const MarkerPoint& p) const {
            return "marker [" + std::to_string(p.line) + ", " + std::to_string(p.end) + "]";
        }
        std::string operator()(const LinkPoint& p) const {
            return "link [" + std::to_string(p.line) + ", " + std::to_string(p.index) + "]";
        }
        std::string operator()(const TrainPoint& p) const {
            return "train [" + std::to_string(p.line) + ", " + std::to_string(p.index) + "]";
        }
    };
    return std::visit(Describe{}, point);
}

std::optional<GestureScript> ParseGestureScript(std::string_view text, const std::string& source,
                                                std::string& error) {
    const std::string name = Escaped(source);
    Json root;
    std::string reason;
    if (!ParseJsonDocument(text, root, reason)) {
        error = name + ": " + reason;
        return std::nullopt;
    }
    ScriptReader reader;
    GestureScript script;
    script.source = source;
    try {
        if (!reader.Read(root, script)) {
            error = name + ": " + reader.error;
            return std::nullopt;
        }
    } catch (const Json::exception& e) {
        // Every member is checked before it is read; this is the net under that.
        error = name + ": " + (reader.error.empty() ? std::string("unreadable member") : reader.error);
        return std::nullopt;
    }
    return script;
}

std::optional<GestureScript> LoadGestureScript(const std::string& path, std::string& error) {
    std::string text;
    std::string reason;
    if (!ReadBoundedFile(path, kMaxScriptBytes, text, reason)) {
        error = Escaped(path) + ": cannot read the script (" + reason + ")";
        return std::nullopt;
    }
    return ParseGestureScript(text, path, error);
}

} // namespace octo
