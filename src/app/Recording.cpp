#include "app/Recording.h"

#include <cmath>
#include <limits>

#include "platform/io/BoundedRead.h"
#include "platform/io/Quoted.h"
#include "platform/json/JsonDocument.h"
#include "platform/store/KeyValueStore.h"

namespace octo {

using Json = nlohmann::json;

namespace {

// Hours of play; a longer file is refused unread.
constexpr size_t kMaxRecordingFileBytes = size_t{64} << 20;

bool IsRecordingKey(const std::string& key) {
    return key.rfind(kRecordingKeyPrefix, 0) == 0;
}

Json SnapshotJson(const StoreSnapshot& snapshot) {
    Json j = Json::object();
    for (const auto& [key, value] : snapshot) {
        if (const auto* text = std::get_if<std::string>(&value))
            j[key] = *text;
        else
            j[key] = std::get<int64_t>(value);
    }
    return j;
}

struct HeaderReader {
    std::string error;

    bool Fail(const std::string& where, const std::string& what) {
        error = "recording" + (where.empty() ? std::string() : "." + where) + ": " + what;
        return false;
    }

    bool ReadSnapshot(const Json& j, const char* member, StoreSnapshot& out) {
        auto it = j.find(member);
        if (it == j.end()) return Fail("", std::string("missing \"") + member + "\"");
        if (!it->is_object()) return Fail(member, "expected an object of stored values");
        for (auto v = it->begin(); v != it->end(); ++v) {
            if (v->is_string())
                out[v.key()] = v->get<std::string>();
            else if (v->is_number_integer() &&
                     !(v->is_number_unsigned() &&
                       v->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())))
                out[v.key()] = v->get<int64_t>();
            else
                return Fail(std::string(member) + "." + Escaped(v.key()),
                            "expected a text or a whole number");
        }
        return true;
    }

    bool Read(const Json& root, Recording& out) {
        auto it = root.find("recording");
        if (it == root.end()) return Fail("", "missing: this is a gesture script, not a recording");
        const Json& r = *it;
        if (!r.is_object()) return Fail("", "expected an object");
        static const char* const kMembers[] = {"seed",  "city", "new",   "screen",
                                               "steps", "end",  "start", "final"};
        for (auto m = r.begin(); m != r.end(); ++m) {
            bool known = false;
            for (const char* k : kMembers)
                known = known || m.key() == k;
            if (!known) return Fail("", "unknown member " + Quoted(m.key()));
        }
        auto seed = r.find("seed");
        if (seed == r.end() || !seed->is_number_integer() ||
            (seed->is_number_integer() && !seed->is_number_unsigned() && seed->get<int64_t>() < 0))
            return Fail("seed", "expected a whole number, 0 or more");
        out.start.seed = seed->get<uint64_t>();
        if (auto city = r.find("city"); city != r.end()) {
            if (!city->is_string() || city->get<std::string>().empty())
                return Fail("city", "expected the name of a city");
            out.start.city = city->get<std::string>();
        }
        if (auto fresh = r.find("new"); fresh != r.end()) {
            if (!fresh->is_boolean()) return Fail("new", "expected true or false");
            out.start.newGame = fresh->get<bool>();
        }
        auto screen = r.find("screen");
        if (screen == r.end() || !screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number() ||
            !(*screen)[1].is_number() || !((*screen)[0].get<double>() >= 1) ||
            !((*screen)[1].get<double>() >= 1) || (*screen)[0].get<double>() > 16384 ||
            (*screen)[1].get<double>() > 16384)
            return Fail("screen", "expected [WIDTH, HEIGHT] in pixels, 1 to 16384");
        out.start.screen = {(*screen)[0].get<float>(), (*screen)[1].get<float>()};
        auto steps = r.find("steps");
        if (steps == r.end() || !steps->is_number_integer() || steps->get<int64_t>() < 0)
            return Fail("steps", "expected a whole number, 0 or more");
        out.steps = steps->get<int64_t>();
        auto end = r.find("end");
        if (end == r.end() || !end->is_number() || !std::isfinite(end->get<double>()) ||
            end->get<double>() < 0)
            return Fail("end", "expected a number of seconds, 0 or more");
        out.end = end->get<double>();
        return ReadSnapshot(r, "start", out.start.store) && ReadSnapshot(r, "final", out.final);
    }
};

} // namespace

StoreSnapshot TakeStoreSnapshot(const KeyValueStore& store) {
    StoreSnapshot snapshot;
    for (const std::string& key : store.Keys()) {
        if (IsRecordingKey(key)) continue;
        if (auto text = store.GetString(key))
            snapshot[key] = std::move(*text);
        else if (auto number = store.GetInt(key))
            snapshot[key] = *number;
    }
    return snapshot;
}

void RestoreStoreSnapshot(const StoreSnapshot& snapshot, KeyValueStore& store) {
    for (const auto& [key, value] : snapshot) {
        if (const auto* text = std::get_if<std::string>(&value))
            store.SetString(key, *text);
        else
            store.SetInt(key, std::get<int64_t>(value));
    }
}

std::vector<std::string> DifferingKeys(const StoreSnapshot& a, const StoreSnapshot& b) {
    std::vector<std::string> keys;
    auto ia = a.begin();
    auto ib = b.begin();
    while (ia != a.end() || ib != b.end()) {
        if (ib == b.end() || (ia != a.end() && ia->first < ib->first)) {
            keys.push_back((ia++)->first);
        } else if (ia == a.end() || ib->first < ia->first) {
            keys.push_back((ib++)->first);
        } else {
            if (ia->second != ib->second) keys.push_back(ia->first);
            ++ia;
            ++ib;
        }
    }
    return keys;
}

std::string RecordingKey(const std::string& city) {
    return std::string(kRecordingKeyPrefix) + city;
}

std::string RecordingText(const Recording& recording) {
    Json header = {{"seed", recording.start.seed}};
    if (!recording.start.city.empty()) header["city"] = recording.start.city;
    header["new"] = recording.start.newGame;
    header["screen"] = {recording.start.screen.x, recording.start.screen.y};
    header["steps"] = recording.steps;
    header["end"] = recording.end;
    header["start"] = SnapshotJson(recording.start.store);
    header["final"] = SnapshotJson(recording.final);
    return GestureScriptText(recording.script, header.dump());
}

std::optional<Recording> ParseRecording(std::string_view text, const std::string& source,
                                        std::string& error) {
    std::optional<GestureScript> script = ParseGestureScript(text, source, error);
    if (!script) return std::nullopt;
    Json root;
    std::string reason;
    if (!ParseJsonDocument(text, root, reason)) {
        error = Escaped(source) + ": " + reason;
        return std::nullopt;
    }
    Recording recording;
    recording.script = std::move(*script);
    HeaderReader reader;
    try {
        if (!reader.Read(root, recording)) {
            error = Escaped(source) + ": " + reader.error;
            return std::nullopt;
        }
    } catch (const Json::exception&) {
        error =
            Escaped(source) + ": " + (reader.error.empty() ? std::string("unreadable member") : reader.error);
        return std::nullopt;
    }
    return recording;
}

std::optional<Recording> LoadRecording(const std::string& path, std::string& error) {
    std::string text;
    std::string reason;
    if (!ReadBoundedFile(path, kMaxRecordingFileBytes, text, reason)) {
        error = Escaped(path) + ": cannot read the recording (" + reason + ")";
        return std::nullopt;
    }
    return ParseRecording(text, path, error);
}

} // namespace octo
