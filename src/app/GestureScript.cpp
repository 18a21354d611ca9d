#include "app/GestureScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/io/BoundedRead.h"
#include "platform/io/FloatChars.h"
#include "platform/io/Quoted.h"
#include "platform/json/JsonDocument.h"

namespace octo {

using Json = nlohmann::json;

namespace {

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
            if (it.key() != "at" && it.key() != "path" && it.key() != "duration" && it.key() != "hold" &&
                it.key() != "units" && it.key() != "times" && it.key() != "phases")
                return Fail(where, "unknown member " + Quoted(it.key()) +
                                       " (at, path, duration, hold, units, times, phases)");
        if (!ReadTime(g, "at", where, true, out.at) || !ReadTime(g, "duration", where, false, out.duration) ||
            !ReadTime(g, "hold", where, false, out.hold))
            return false;
        if (auto units = g.find("units"); units != g.end()) {
            if (*units != "pixels" && *units != "world")
                return Fail(where + ".units", "expected \"world\" or \"pixels\"");
            out.pixels = *units == "pixels";
        }
        auto path = g.find("path");
        if (path == g.end()) return Fail(where, "missing \"path\"");
        if (!path->is_array() || path->empty())
            return Fail(where + ".path", "expected a list of one or more points");
        for (size_t i = 0; i < path->size(); ++i) {
            ScriptPoint point;
            if (!ReadPoint((*path)[i], where + ".path[" + std::to_string(i) + "]", point)) return false;
            out.path.push_back(std::move(point));
        }
        if (g.contains("times") || g.contains("phases")) return ReadSamples(g, where, out);
        // Moving along a path takes time; a zero duration would teleport the finger.
        if (out.path.size() > 1 && out.duration <= 0)
            return Fail(where + ".duration", "a path of several points needs a positive duration");
        return true;
    }

    // A gesture whose every point is one sample at its own time.
    bool ReadSamples(const Json& g, const std::string& where, Gesture& out) {
        if (g.contains("duration") || g.contains("hold"))
            return Fail(where, "\"times\" gives every point its time: no \"duration\" or \"hold\"");
        auto times = g.find("times");
        if (times == g.end()) return Fail(where, "\"phases\" needs \"times\"");
        if (!times->is_array() || times->size() != out.path.size())
            return Fail(where + ".times", "expected one time per point of the path");
        for (size_t i = 0; i < times->size(); ++i) {
            const Json& t = (*times)[i];
            const std::string at = where + ".times[" + std::to_string(i) + "]";
            if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0)
                return Fail(at, "expected a number of seconds, 0 or more");
            if (i == 0 && t.get<double>() != 0) return Fail(at, "the first sample is at \"at\": expected 0");
            if (i > 0 && t.get<double>() < out.times.back())
                return Fail(at, "earlier than the sample before");
            out.times.push_back(t.get<double>());
        }
        if (auto phases = g.find("phases"); phases != g.end()) {
            if (!phases->is_string() || phases->get<std::string>().size() != out.path.size() ||
                phases->get<std::string>().find_first_not_of("dmu") != std::string::npos)
                return Fail(where + ".phases", "expected one of d (press), m (move), u (lift) per point");
            out.phases = phases->get<std::string>();
        } else if (out.path.size() < 2) {
            return Fail(where + ".times", "a press and a lift need two points (or give \"phases\")");
        }
        return true;
    }

    bool ReadEvent(const Json& e, const std::string& where, ScriptEvent& out) {
        static const char* const kShapes =
            "expected {\"at\": T, \"key\": NAME}, {\"at\": T, \"window\": \"focus-lost\" or "
            "\"minimized\"} or {\"at\": T, \"screen\": [W, H]}";
        if (!e.is_object() || e.size() != 2 || !e.contains("at")) return Fail(where, kShapes);
        if (!ReadTime(e, "at", where, true, out.at)) return false;
        if (auto key = e.find("key"); key != e.end()) {
            out.kind = ScriptEvent::Kind::Key;
            for (Key k : {Key::Space, Key::Digit1, Key::Digit2, Key::Escape, Key::F11, Key::M})
                if (*key == KeyName(k)) {
                    out.key = k;
                    return true;
                }
            return Fail(where + ".key", "expected Space, 1, 2, Escape, F11 or M");
        }
        if (auto window = e.find("window"); window != e.end()) {
            if (*window == "focus-lost")
                out.kind = ScriptEvent::Kind::FocusLost;
            else if (*window == "minimized")
                out.kind = ScriptEvent::Kind::Minimized;
            else
                return Fail(where + ".window", "expected \"focus-lost\" or \"minimized\"");
            return true;
        }
        if (auto screen = e.find("screen"); screen != e.end()) {
            out.kind = ScriptEvent::Kind::Screen;
            if (!screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number() ||
                !(*screen)[1].is_number() || !((*screen)[0].get<double>() >= 1) ||
                !((*screen)[1].get<double>() >= 1) || (*screen)[0].get<double>() > 16384 ||
                (*screen)[1].get<double>() > 16384)
                return Fail(where + ".screen", "expected [WIDTH, HEIGHT] in pixels, 1 to 16384");
            out.screen = {(*screen)[0].get<float>(), (*screen)[1].get<float>()};
            return true;
        }
        return Fail(where, kShapes);
    }

    bool Read(const Json& root, GestureScript& out) {
        if (!root.is_object()) return Fail("(top)", "expected an object {\"gestures\": [...]}");
        // "recording" belongs to a recording's reader: a recording plays as a script.
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "gestures" && it.key() != "events" && it.key() != "recording")
                return Fail("(top)", "unknown member " + Quoted(it.key()));
        auto gestures = root.find("gestures");
        if (gestures == root.end()) return Fail("(top)", "missing \"gestures\"");
        if (!gestures->is_array()) return Fail("gestures", "expected a list of gestures");
        double lift = -1;
        bool timedBefore = false;
        for (size_t i = 0; i < gestures->size(); ++i) {
            std::string where = "gestures[" + std::to_string(i) + "]";
            Gesture g;
            if (!ReadGesture((*gestures)[i], where, g)) return false;
            // One finger: a press while the previous gesture is still down
            // cannot happen. Recorded samples may follow in the same frame.
            // (Times written in milliseconds add up with a rounding error.)
            const bool overlaps = g.Timed() && timedBefore ? g.at + 1e-6 < lift : g.at <= lift;
            if (i > 0 && overlaps)
                return Fail(where + ".at", "starts at " + MessageNumber(g.at) + ", not after gestures[" +
                                               std::to_string(i - 1) + "] lifts at " + MessageNumber(lift));
            lift = g.End();
            timedBefore = g.Timed();
            out.gestures.push_back(std::move(g));
        }
        auto events = root.find("events");
        if (events == root.end()) return true;
        if (!events->is_array()) return Fail("events", "expected a list of events");
        for (size_t i = 0; i < events->size(); ++i) {
            std::string where = "events[" + std::to_string(i) + "]";
            ScriptEvent e;
            if (!ReadEvent((*events)[i], where, e)) return false;
            if (!out.events.empty() && e.at < out.events.back().at)
                return Fail(where + ".at", "earlier than the event before");
            out.events.push_back(e);
        }
        return true;
    }
};

} // namespace

std::string DescribePoint(const ScriptPoint& point) {
    struct Describe {
        std::string operator()(const WorldPoint& p) const {
            return "[" + MessageNumber(p.position.x) + ", " + MessageNumber(p.position.y) + "]";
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

const char* KeyName(Key key) {
    switch (key) {
    case Key::Space:
        return "Space";
    case Key::Digit1:
        return "1";
    case Key::Digit2:
        return "2";
    case Key::Escape:
        return "Escape";
    case Key::F11:
        return "F11";
    case Key::M:
        return "M";
    }
    return "?";
}

namespace {

// The shortest decimal that reads back as the same float: 345.49554, not
// the double 345.49554443359375.
double Shortest(float v) {
    char text[32];
    auto [end, ec] = FloatToChars(text, text + sizeof text, v);
    if (ec != std::errc()) return v;
    double out = v;
    FloatFromChars(text, end, out);
    return out;
}

Json PointJson(const ScriptPoint& point) {
    struct ToJson {
        Json operator()(const WorldPoint& p) const {
            return Json::array({Shortest(p.position.x), Shortest(p.position.y)});
        }
        Json operator()(const StationPoint& p) const { return {{"station", p.id}}; }
        Json operator()(const UiPoint& p) const { return {{"ui", p.name}}; }
        Json operator()(const MarkerPoint& p) const { return {{"marker", {p.line, p.end}}}; }
        Json operator()(const LinkPoint& p) const { return {{"link", {p.line, p.index}}}; }
        Json operator()(const TrainPoint& p) const { return {{"train", {p.line, p.index}}}; }
    };
    return std::visit(ToJson{}, point);
}

Json GestureJson(const Gesture& g) {
    Json j = {{"at", g.at}};
    if (g.pixels) j["units"] = "pixels";
    Json path = Json::array();
    for (const ScriptPoint& p : g.path)
        path.push_back(PointJson(p));
    j["path"] = std::move(path);
    if (g.Timed()) {
        j["times"] = g.times;
        if (!g.phases.empty()) j["phases"] = g.phases;
    } else {
        if (g.duration > 0) j["duration"] = g.duration;
        if (g.hold > 0) j["hold"] = g.hold;
    }
    return j;
}

Json EventJson(const ScriptEvent& e) {
    Json j = {{"at", e.at}};
    switch (e.kind) {
    case ScriptEvent::Kind::Key:
        j["key"] = KeyName(e.key);
        break;
    case ScriptEvent::Kind::FocusLost:
        j["window"] = "focus-lost";
        break;
    case ScriptEvent::Kind::Minimized:
        j["window"] = "minimized";
        break;
    case ScriptEvent::Kind::Screen:
        j["screen"] = {e.screen.x, e.screen.y};
        break;
    }
    return j;
}

template <typename T, typename F> void AppendList(std::string& out, const std::vector<T>& items, F toJson) {
    out += "[";
    for (size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "\n  " : ",\n  ";
        out += toJson(items[i]).dump();
    }
    out += "]";
}

} // namespace

std::string GestureScriptText(const GestureScript& script, const std::string& recording) {
    std::string out = "{";
    if (!recording.empty()) out += "\"recording\": " + recording + ",\n ";
    out += "\"gestures\": ";
    AppendList(out, script.gestures, GestureJson);
    if (!script.events.empty()) {
        out += ",\n \"events\": ";
        AppendList(out, script.events, EventJson);
    }
    out += "}\n";
    return out;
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
