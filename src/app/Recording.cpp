/*
 * Takes the store's values as a snapshot, compares and restores snapshots, and turns a whole
 * recording into text and back. RecordingText builds the header by hand and passes it to
 * GestureScriptText with the script. Reading goes the other way: LoadRecording reads a bounded
 * file, ParseRecording parses the script and then the same text again for its "recording" member,
 * and HeaderReader checks that member as it fills the Recording. A failure comes back as nullopt
 * with a message in error.
 */
#include "app/Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/io/BoundedRead.h"
#include "platform/io/Quoted.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonNumber.h"
#include "platform/store/KeyValueStore.h"

namespace octo {

namespace {

// Hours of play; a longer file is refused unread.
constexpr size_t kMaxRecordingFileBytes = size_t{64} << 20;

bool IsRecordingKey(const std::string& key) {
    return key.rfind(kRecordingKeyPrefix, 0) == 0;
}

// What the JSON document writes for `value` alone.
template <typename T> std::string DocumentText(const T& value) {
    JsonDocument doc;
    doc.Edit() = value;
    return doc.Dump();
}

// A text as the JSON document writes it. A stored game of a hundred
// kilobytes comes twice into every recording, and the document spells such a
// text several times slower than the save's own writer; a text beyond ASCII
// is left to the document, which also refuses one that is not UTF-8.
void AppendText(std::string& out, const std::string& text) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii)
        AppendJsonString(out, text);
    else
        out += DocumentText(text);
}

// The map iterates by key, so equal snapshots give equal text; an empty one gives {}.
void AppendSnapshot(std::string& out, const StoreSnapshot& snapshot) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : snapshot) {
        if (!std::exchange(first, false)) out += ',';
        AppendText(out, key);
        out += ':';
        if (const auto* text = std::get_if<std::string>(&value))
            AppendText(out, *text);
        else
            out += std::to_string(std::get<int64_t>(value));
    }
    out += '}';
}

// Checks and copies the header in one pass; the first failed check sets error and ends the
// reading, possibly with the output half filled.
struct HeaderReader {
    std::string error;

    // Returns false so that a check can fail in one statement: a where of "seed" gives
    // "recording.seed: ...", an empty one "recording: ...".
    bool Fail(const std::string& where, const std::string& what) {
        error = "recording" + (where.empty() ? std::string() : "." + where) + ": " + what;
        return false;
    }

    bool ReadSnapshot(JsonValue j, const char* member, StoreSnapshot& out) {
        auto it = j.Find(member);
        if (!it) return Fail("", std::string("missing \"") + member + "\"");
        if (!it->IsObject()) return Fail(member, "expected an object of stored values");
        for (const auto& [key, v] : it->Members()) {
            // Stored numbers are int64_t, so 9223372036854775807 is accepted and
            // 9223372036854775808 refused rather than wrapped to a negative value.
            if (v.IsString())
                out[std::string(key)] = v.String();
            else if (v.IsInteger() &&
                     !(v.IsUnsigned() && v.Unsigned() > uint64_t(std::numeric_limits<int64_t>::max())))
                out[std::string(key)] = v.Int();
            else
                return Fail(std::string(member) + "." + Escaped(key), "expected a text or a whole number");
        }
        return true;
    }

    bool Read(JsonValue root, Recording& out) {
        auto it = root.Find("recording");
        if (!it) return Fail("", "missing: this is a gesture script, not a recording");
        JsonValue r = *it;
        if (!r.IsObject()) return Fail("", "expected an object");
        static const char* const kMembers[] = {"seed",  "city", "new",   "screen",
                                               "steps", "end",  "start", "final"};
        // An unknown member is an error, so a misspelt optional "city" or "new" cannot pass as
        // absent. A member added to RecordingText must join kMembers too, or the text it writes is
        // refused here.
        for (const JsonMember& m : r.Members()) {
            bool known = false;
            for (const char* k : kMembers)
                known = known || m.key == k;
            if (!known) return Fail("", "unknown member " + Quoted(m.key));
        }
        auto seed = r.Find("seed");
        // The sign is looked at just for numbers not held as unsigned, so seeds above the int64_t
        // maximum still pass.
        if (!seed || !seed->IsInteger() || (seed->IsInteger() && !seed->IsUnsigned() && seed->Int() < 0))
            return Fail("seed", "expected a whole number, 0 or more");
        out.start.seed = seed->Unsigned();
        // Absent leaves the city empty, which means the menu; an empty text is refused, so the
        // menu has one spelling.
        if (auto city = r.Find("city")) {
            if (!city->IsString() || city->String().empty())
                return Fail("city", "expected the name of a city");
            out.start.city = city->String();
        }
        if (auto fresh = r.Find("new")) {
            if (!fresh->IsBool()) return Fail("new", "expected true or false");
            out.start.newGame = fresh->Bool();
        }
        auto screen = r.Find("screen");
        // The array's size is checked before its elements are touched. Written as !(x >= 1), the
        // lower bound also refuses a NaN, which x < 1 would let through.
        if (!screen || !screen->IsArray() || screen->Size() != 2 || !(*screen)[0].IsNumber() ||
            !(*screen)[1].IsNumber() || !((*screen)[0].Double() >= 1) || !((*screen)[1].Double() >= 1) ||
            (*screen)[0].Double() > 16384 || (*screen)[1].Double() > 16384)
            return Fail("screen", "expected [WIDTH, HEIGHT] in pixels, 1 to 16384");
        out.start.screen = {(*screen)[0].Float(), (*screen)[1].Float()};
        auto steps = r.Find("steps");
        if (!steps || !steps->IsInteger() || steps->Int() < 0)
            return Fail("steps", "expected a whole number, 0 or more");
        out.steps = steps->Int();
        auto end = r.Find("end");
        if (!end || !end->IsNumber() || !std::isfinite(end->Double()) || end->Double() < 0)
            return Fail("end", "expected a number of seconds, 0 or more");
        out.end = end->Double();
        // If start fails, final is not read, so error keeps the first reason.
        return ReadSnapshot(r, "start", out.start.store) && ReadSnapshot(r, "final", out.final);
    }
};

} // namespace

StoreSnapshot TakeStoreSnapshot(const KeyValueStore& store) {
    StoreSnapshot snapshot;
    for (const std::string& key : store.Keys()) {
        // Without this, a new recording would carry the stored older ones inside its snapshots and
        // grow with them.
        if (IsRecordingKey(key)) continue;
        if (auto text = store.GetString(key))
            snapshot[key] = std::move(*text);
        else if (auto number = store.GetInt(key))
            snapshot[key] = *number;
    }
    return snapshot;
}

// Sets values and removes none: keys the store holds beyond the snapshot stay, so an exact start
// needs a store without them.
void RestoreStoreSnapshot(const StoreSnapshot& snapshot, KeyValueStore& store) {
    for (const auto& [key, value] : snapshot) {
        if (const auto* text = std::get_if<std::string>(&value))
            store.SetString(key, *text);
        else
            store.SetInt(key, std::get<int64_t>(value));
    }
}

// Walks both sorted maps side by side, stepping past the smaller key, or past both when the keys
// are equal. With a = {A:1, C:2} and b = {A:1, B:5, C:3}, A matches, B is in b alone and C
// differs, which gives B, C.
std::vector<std::string> DifferingKeys(const StoreSnapshot& a, const StoreSnapshot& b) {
    std::vector<std::string> keys;
    auto ia = a.begin();
    auto ib = b.begin();
    while (ia != a.end() || ib != b.end()) {
        // The end tests come first in both conditions, so no end iterator is dereferenced.
        if (ib == b.end() || (ia != a.end() && ia->first < ib->first)) {
            keys.push_back((ia++)->first);
        } else if (ia == a.end() || ib->first < ia->first) {
            keys.push_back((ib++)->first);
        } else {
            // Values of different kinds are unequal: the text "1" and the number 1 count as a
            // difference.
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
    // The members in the document's own order (by name) and spelling, compact.
    size_t texts = 0;
    for (const StoreSnapshot* snapshot : {&recording.start.store, &recording.final})
        for (const auto& [key, value] : *snapshot)
            texts += key.size() +
                     (std::holds_alternative<std::string>(value) ? std::get<std::string>(value).size() : 0);
    std::string header;
    // For 80000 bytes of keys and texts this reserves 80000 + 10000 + 512 = 90512; a longer header
    // still works, it just reallocates.
    header.reserve(texts + texts / 8 + 512); // room for some escapes
    header += '{';
    if (!recording.start.city.empty()) {
        header += "\"city\":";
        AppendText(header, recording.start.city);
        header += ',';
    }
    header += "\"end\":" + DocumentText(recording.end);
    header += ",\"final\":";
    AppendSnapshot(header, recording.final);
    header += recording.start.newGame ? ",\"new\":true" : ",\"new\":false";
    header += ",\"screen\":[" + DocumentText(static_cast<double>(recording.start.screen.x)) + "," +
              DocumentText(static_cast<double>(recording.start.screen.y)) + "]";
    header += ",\"seed\":" + std::to_string(recording.start.seed);
    header += ",\"start\":";
    AppendSnapshot(header, recording.start.store);
    header += ",\"steps\":" + std::to_string(recording.steps) + "}";
    return GestureScriptText(recording.script, header);
}

std::optional<Recording> ParseRecording(std::string_view text, const std::string& source,
                                        std::string& error) {
    std::optional<GestureScript> script = ParseGestureScript(text, source, error);
    if (!script) return std::nullopt;
    JsonDocument root;
    std::string reason;
    if (!ParseJsonDocument(text, root, reason)) {
        error = Escaped(source) + ": " + reason;
        return std::nullopt;
    }
    Recording recording;
    recording.script = std::move(*script);
    HeaderReader reader;
    // A JsonAccessError thrown while members are read becomes an ordinary failure here; the
    // half-filled recording is local and is dropped with it.
    try {
        if (!reader.Read(root.Root(), recording)) {
            error = Escaped(source) + ": " + reader.error;
            return std::nullopt;
        }
    } catch (const JsonAccessError&) {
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
    // The path serves as the source, so messages about the header name the file.
    return ParseRecording(text, path, error);
}

} // namespace octo
