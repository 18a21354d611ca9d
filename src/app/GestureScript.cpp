/*
 * Turns the JSON text of a gesture script into a GestureScript, and a GestureScript back into such
 * text. LoadGestureScript reads a file of limited size and passes its text to ParseGestureScript,
 * where one ScriptReader walks the document from the top object down to single points and events.
 * A reader method returns false at the first fault and its callers pass that straight up, so the
 * message set deepest is the one reported, with the script's name in front. GestureScriptText goes
 * the other way: each gesture or event becomes a small JSON document of its own, and the texts are
 * joined by hand.
 */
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

namespace {

// Collects the first error with the path of the member it concerns.
struct ScriptReader {
    // Empty until a check fails; ParseGestureScript relies on that to choose its message when an
    // access error is thrown.
    std::string error;

    // Returns false in every case, so a check can end in `return Fail(...)`. A second call would
    // overwrite the first message, so callers must return as soon as they get false.
    bool Fail(const std::string& where, const std::string& what) {
        error = where + ": " + what;
        return false;
    }

    // A missing optional member counts as success and leaves `out` alone, which is how duration
    // and hold keep their default of 0. Infinity and NaN are refused because the order checks in
    // Read compare these times.
    bool ReadTime(JsonValue obj, const char* member, const std::string& where, bool required, double& out) {
        auto it = obj.Find(member);
        if (!it) return required ? Fail(where, std::string("missing \"") + member + "\"") : true;
        if (!it->IsNumber() || !std::isfinite(it->Double()) || it->Double() < 0)
            return Fail(where + "." + member, "expected a number of seconds, 0 or more");
        out = it->Double();
        return true;
    }

    // The range is tested before the cast to int, so 2147483648 is refused instead of becoming
    // another number. Whether such a station or line exists is not known here; that is looked up
    // while the script runs.
    bool ReadIndex(JsonValue v, const std::string& where, int& out) {
        if (!v.IsInteger() || v.Int() < 0 || v.Int() > std::numeric_limits<int>::max())
            return Fail(where, "expected a whole number, 0 or more");
        out = static_cast<int>(v.Int());
        return true;
    }

    // `shape` only serves the message. The && stops at a bad first number, so its error is not
    // overwritten by one about the second.
    bool ReadPair(JsonValue v, const std::string& where, const char* shape, int& a, int& b) {
        if (!v.IsArray() || v.Size() != 2) return Fail(where, std::string("expected ") + shape);
        return ReadIndex(v[0], where + "[0]", a) && ReadIndex(v[1], where + "[1]", b);
    }

    bool ReadPoint(JsonValue v, const std::string& where, ScriptPoint& out) {
        static const char* const kShapes =
            "expected [x, y] or {\"station\": ID}, {\"ui\": \"NAME\"}, {\"marker\": [LINE, END]}, "
            "{\"link\": [LINE, I]}, {\"train\": [LINE, I]}";
        if (v.IsArray()) {
            if (v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) return Fail(where, kShapes);
            float x = v[0].Float(), y = v[1].Float();
            // Tested as floats, after the narrowing: 1e39 is finite as a double but beyond the
            // largest float, about 3.4e38.
            if (!std::isfinite(x) || !std::isfinite(y)) return Fail(where, "coordinates out of range");
            out = WorldPoint{{x, y}};
            return true;
        }
        // Exactly one member, so the kind is never ambiguous: {"station": 1, "ui": "play"} is
        // refused, and front() below has something to return.
        if (!v.IsObject() || v.Size() != 1) return Fail(where, kShapes);
        const JsonMember only = v.Members().front();
        const std::string_view kind = only.key;
        const JsonValue value = only.value;
        if (kind == "station") {
            StationPoint p;
            if (!ReadIndex(value, where + ".station", p.id)) return false;
            out = p;
        } else if (kind == "ui") {
            if (!value.IsString() || value.String().empty())
                return Fail(where + ".ui", "expected the name of an interface element");
            out = UiPoint{value.String()};
        } else if (kind == "marker") {
            MarkerPoint p;
            if (!ReadPair(value, where + ".marker", "[LINE, END]", p.line, p.end)) return false;
            // ReadIndex has already refused negative numbers, so only the upper bound is left to
            // test.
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

    // Expects a fresh `out`, since points and times are appended to it. Unknown members are
    // refused first: a misspelt "duraton" would otherwise pass unnoticed and leave the duration at
    // 0.
    bool ReadGesture(JsonValue g, const std::string& where, Gesture& out) {
        if (!g.IsObject()) return Fail(where, "expected an object {\"at\": T, \"path\": [...]}");
        for (const JsonMember& m : g.Members())
            if (m.key != "at" && m.key != "path" && m.key != "duration" && m.key != "hold" &&
                m.key != "units" && m.key != "times" && m.key != "phases")
                return Fail(where, "unknown member " + Quoted(m.key) +
                                       " (at, path, duration, hold, units, times, phases)");
        if (!ReadTime(g, "at", where, true, out.at) || !ReadTime(g, "duration", where, false, out.duration) ||
            !ReadTime(g, "hold", where, false, out.hold))
            return false;
        if (auto units = g.Find("units")) {
            if (!units->Equals("pixels") && !units->Equals("world"))
                return Fail(where + ".units", "expected \"world\" or \"pixels\"");
            // One flag for the whole gesture; ReadPoint stores the [x, y] numbers the same way for
            // both units.
            out.pixels = units->Equals("pixels");
        }
        auto path = g.Find("path");
        if (!path) return Fail(where, "missing \"path\"");
        if (!path->IsArray() || path->Empty())
            return Fail(where + ".path", "expected a list of one or more points");
        for (size_t i = 0; i < path->Size(); ++i) {
            ScriptPoint point;
            if (!ReadPoint((*path)[i], where + ".path[" + std::to_string(i) + "]", point)) return false;
            out.path.push_back(std::move(point));
        }
        // Must come after the path is read, because ReadSamples compares its lists with the path's
        // length. "phases" alone also leads there, so that it is refused with a message of its
        // own.
        if (g.Contains("times") || g.Contains("phases")) return ReadSamples(g, where, out);
        // Moving along a path takes time; a zero duration would teleport the finger.
        if (out.path.size() > 1 && out.duration <= 0)
            return Fail(where + ".duration", "a path of several points needs a positive duration");
        return true;
    }

    // A gesture whose every point is one sample at its own time.
    bool ReadSamples(JsonValue g, const std::string& where, Gesture& out) {
        // Presence is what counts, not the value: even "hold": 0 is refused beside "times".
        if (g.Contains("duration") || g.Contains("hold"))
            return Fail(where, "\"times\" gives every point its time: no \"duration\" or \"hold\"");
        auto times = g.Find("times");
        if (!times) return Fail(where, "\"phases\" needs \"times\"");
        // The path has at least one point by now, so equal sizes also mean that times is not
        // empty. Gesture::Timed() depends on that, and End() can then take times.back().
        if (!times->IsArray() || times->Size() != out.path.size())
            return Fail(where + ".times", "expected one time per point of the path");
        for (size_t i = 0; i < times->Size(); ++i) {
            JsonValue t = (*times)[i];
            const std::string at = where + ".times[" + std::to_string(i) + "]";
            if (!t.IsNumber() || !std::isfinite(t.Double()) || t.Double() < 0)
                return Fail(at, "expected a number of seconds, 0 or more");
            if (i == 0 && t.Double() != 0) return Fail(at, "the first sample is at \"at\": expected 0");
            // Equal times are allowed: with "at" 2 and times [0, 0.1, 0.1], the samples fall at 2,
            // 2.1 and 2.1. The test on i keeps back() away from a list that is still empty.
            if (i > 0 && t.Double() < out.times.back()) return Fail(at, "earlier than the sample before");
            out.times.push_back(t.Double());
        }
        if (auto phases = g.Find("phases")) {
            // "dmu" is a set of letters here, not a sequence. With phases given, a single point is
            // enough, so a gesture may consist of just one "m".
            if (!phases->IsString() || phases->String().size() != out.path.size() ||
                phases->String().find_first_not_of("dmu") != std::string::npos)
                return Fail(where + ".phases", "expected one of d (press), m (move), u (lift) per point");
            out.phases = phases->String();
        } else if (out.path.size() < 2) {
            // Without phases the first point presses and the last one lifts, so one point alone
            // could not do both.
            return Fail(where + ".times", "a press and a lift need two points (or give \"phases\")");
        }
        return true;
    }

    bool ReadEvent(JsonValue e, const std::string& where, ScriptEvent& out) {
        static const char* const kShapes =
            "expected {\"at\": T, \"key\": NAME}, {\"at\": T, \"window\": \"focus-lost\" or "
            "\"minimized\"} or {\"at\": T, \"screen\": [W, H]}";
        // Two members, one of them "at", leave exactly one to say what kind of event it is. An
        // unknown name there matches none of the lookups below and ends at the last Fail.
        if (!e.IsObject() || e.Size() != 2 || !e.Contains("at")) return Fail(where, kShapes);
        if (!ReadTime(e, "at", where, true, out.at)) return false;
        if (auto key = e.Find("key")) {
            out.kind = ScriptEvent::Kind::Key;
            // Compares with KeyName, the same names EventText writes, so the two directions agree.
            // A new key has to be added to this list as well as to KeyName, or scripts naming it
            // are refused.
            for (Key k : {Key::Space, Key::Digit1, Key::Digit2, Key::Escape, Key::F11, Key::M})
                if (key->Equals(KeyName(k))) {
                    out.key = k;
                    return true;
                }
            return Fail(where + ".key", "expected Space, 1, 2, Escape, F11 or M");
        }
        if (auto window = e.Find("window")) {
            if (window->Equals("focus-lost"))
                out.kind = ScriptEvent::Kind::FocusLost;
            else if (window->Equals("minimized"))
                out.kind = ScriptEvent::Kind::Minimized;
            else
                return Fail(where + ".window", "expected \"focus-lost\" or \"minimized\"");
            return true;
        }
        if (auto screen = e.Find("screen")) {
            out.kind = ScriptEvent::Kind::Screen;
            // Written as !(x >= 1) rather than x < 1 so that NaN fails too. The type and size
            // tests come first because the later ones index the list and read its numbers.
            if (!screen->IsArray() || screen->Size() != 2 || !(*screen)[0].IsNumber() ||
                !(*screen)[1].IsNumber() || !((*screen)[0].Double() >= 1) || !((*screen)[1].Double() >= 1) ||
                (*screen)[0].Double() > 16384 || (*screen)[1].Double() > 16384)
                return Fail(where + ".screen", "expected [WIDTH, HEIGHT] in pixels, 1 to 16384");
            out.screen = {(*screen)[0].Float(), (*screen)[1].Float()};
            return true;
        }
        return Fail(where, kShapes);
    }

    bool Read(JsonValue root, GestureScript& out) {
        if (!root.IsObject()) return Fail("(top)", "expected an object {\"gestures\": [...]}");
        // "recording" belongs to a recording's reader: a recording plays as a script.
        for (const JsonMember& m : root.Members())
            if (m.key != "gestures" && m.key != "events" && m.key != "recording")
                return Fail("(top)", "unknown member " + Quoted(m.key));
        auto gestures = root.Find("gestures");
        if (!gestures) return Fail("(top)", "missing \"gestures\"");
        if (!gestures->IsArray()) return Fail("gestures", "expected a list of gestures");
        // Below every time ReadTime accepts, so the first gesture can start at 0.
        double lift = -1;
        bool timedBefore = false;
        for (size_t i = 0; i < gestures->Size(); ++i) {
            std::string where = "gestures[" + std::to_string(i) + "]";
            Gesture g;
            if (!ReadGesture((*gestures)[i], where, g)) return false;
            // One finger: a press while the previous gesture is still down
            // cannot happen. Recorded samples may follow in the same frame.
            // (Times written in milliseconds add up with a rounding error.)
            const bool overlaps = g.Timed() && timedBefore ? g.at + 1e-6 < lift : g.at <= lift;
            // A plain gesture at 1 with duration 0.5 lifts at 1.5: the next may start at 1.6 but
            // not at 1.5. Between two timed gestures 1.5 is accepted, and so is 1.4999995, which
            // lies within the tolerance.
            if (i > 0 && overlaps)
                return Fail(where + ".at", "starts at " + MessageNumber(g.at) + ", not after gestures[" +
                                               std::to_string(i - 1) + "] lifts at " + MessageNumber(lift));
            // End() and Timed() are read before the push_back below moves the gesture's lists
            // away.
            lift = g.End();
            timedBefore = g.Timed();
            out.gestures.push_back(std::move(g));
        }
        auto events = root.Find("events");
        if (!events) return true;
        if (!events->IsArray()) return Fail("events", "expected a list of events");
        for (size_t i = 0; i < events->Size(); ++i) {
            std::string where = "events[" + std::to_string(i) + "]";
            ScriptEvent e;
            if (!ReadEvent((*events)[i], where, e)) return false;
            // Events are compared only with one another, not with the gestures. Equal times pass
            // and keep the order of the file.
            if (!out.events.empty() && e.at < out.events.back().at)
                return Fail(where + ".at", "earlier than the event before");
            out.events.push_back(e);
        }
        return true;
    }
};

} // namespace

// Describe has one overload for each alternative of ScriptPoint; std::visit does not compile if a
// new alternative lacks one.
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

// These strings are part of the file format: ReadEvent matches them and EventText writes them, so
// changing one makes existing scripts that use it unreadable.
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
    // The way through text drops the extra digits: the float is printed as 345.49554, and those
    // characters are then read as a double of their own.
    auto [end, ec] = FloatToChars(text, text + sizeof text, v);
    // Plain widening keeps the same value, only with more digits.
    if (ec != std::errc()) return v;
    double out = v;
    FloatFromChars(text, end, out);
    return out;
}

// The counterpart of ReadPair, which tells the two numbers apart by position alone, so the line
// must be pushed first.
void WritePair(JsonEdit list, int a, int b) {
    list.SetEmptyArray();
    list.Push() = a;
    list.Push() = b;
}

// Writes the forms ReadPoint accepts: a list of two numbers for a world point, an object with a
// single member for the others.
void WritePoint(JsonEdit out, const ScriptPoint& point) {
    struct Write {
        JsonEdit out;
        void operator()(const WorldPoint& p) const {
            out.SetEmptyArray();
            out.Push() = Shortest(p.position.x);
            out.Push() = Shortest(p.position.y);
        }
        void operator()(const StationPoint& p) const { out["station"] = p.id; }
        void operator()(const UiPoint& p) const { out["ui"] = p.name; }
        void operator()(const MarkerPoint& p) const { WritePair(out["marker"], p.line, p.end); }
        void operator()(const LinkPoint& p) const { WritePair(out["link"], p.line, p.index); }
        void operator()(const TrainPoint& p) const { WritePair(out["train"], p.line, p.index); }
    };
    std::visit(Write{out}, point);
}

// Members that hold their default are left out, since reading a gesture without them gives the
// same values back.
std::string GestureText(const Gesture& g) {
    JsonDocument doc;
    JsonEdit j = doc.Edit();
    j["at"] = g.at;
    if (g.pixels) j["units"] = "pixels";
    JsonEdit path = j["path"];
    path.SetEmptyArray();
    for (const ScriptPoint& p : g.path)
        WritePoint(path.Push(), p);
    // The two branches must stay apart: ReadSamples refuses a gesture that has "duration" or
    // "hold" beside "times".
    if (g.Timed()) {
        JsonEdit times = j["times"];
        times.SetEmptyArray();
        for (double t : g.times)
            times.Push() = t;
        if (!g.phases.empty()) j["phases"] = g.phases;
    } else {
        if (g.duration > 0) j["duration"] = g.duration;
        if (g.hold > 0) j["hold"] = g.hold;
    }
    return doc.Dump();
}

// Each case adds exactly one member to "at", because ReadEvent accepts no other count.
std::string EventText(const ScriptEvent& e) {
    JsonDocument doc;
    JsonEdit j = doc.Edit();
    j["at"] = e.at;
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
    case ScriptEvent::Kind::Screen: {
        JsonEdit screen = j["screen"];
        screen.SetEmptyArray();
        screen.Push() = e.screen.x;
        screen.Push() = e.screen.y;
        break;
    }
    }
    return doc.Dump();
}

// The separator goes in front of each item, so none trails after the last one, and an empty list
// comes out as [].
template <typename T, typename F> void AppendList(std::string& out, const std::vector<T>& items, F toText) {
    out += "[";
    for (size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "\n  " : ",\n  ";
        out += toText(items[i]);
    }
    out += "]";
}

} // namespace

std::string GestureScriptText(const GestureScript& script, const std::string& recording) {
    std::string out = "{";
    if (!recording.empty()) {
        out += "\"recording\": ";
        // Pasted in unchanged, so it has to be valid JSON already, or the whole text cannot be
        // parsed again. Read lets this member through without looking inside.
        out += recording;
        out += ",\n ";
    }
    out += "\"gestures\": ";
    AppendList(out, script.gestures, GestureText);
    // Events may be missing from a script, but Read insists on "gestures", which is therefore
    // written even when the list is empty.
    if (!script.events.empty()) {
        out += ",\n \"events\": ";
        AppendList(out, script.events, EventText);
    }
    out += "}\n";
    return out;
}

std::optional<GestureScript> ParseGestureScript(std::string_view text, const std::string& source,
                                                std::string& error) {
    // The escaped name is for messages only; script.source keeps the name as it was given.
    const std::string name = Escaped(source);
    JsonDocument root;
    std::string reason;
    if (!ParseJsonDocument(text, root, reason)) {
        error = name + ": " + reason;
        return std::nullopt;
    }
    ScriptReader reader;
    // Filled piece by piece while reading. A failure on the way returns nothing, so callers do not
    // see a script that is half read.
    GestureScript script;
    script.source = source;
    try {
        if (!reader.Read(root.Root(), script)) {
            error = name + ": " + reader.error;
            return std::nullopt;
        }
    } catch (const JsonAccessError&) {
        // Every member is checked before it is read; this is the net under that.
        error = name + ": " + (reader.error.empty() ? std::string("unreadable member") : reader.error);
        return std::nullopt;
    }
    return script;
}

// The limit is 16 << 20, or 16777216 bytes. The path doubles as the source name, so errors from
// the parser already carry it and pass through unchanged.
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
