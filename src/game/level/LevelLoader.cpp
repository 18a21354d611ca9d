/*
 * Parses a level file and returns either a complete level or a list of messages about what is
 * wrong with it. One LevelReader goes through all the read functions and gathers the problems, so
 * a single load can report many faults instead of stopping at the first. The read functions may
 * therefore return partly filled values; LoadLevelFromText hands the level out only when the
 * reader has no errors. Checks that compare two fields are skipped when one could not be read
 * reliably, so that one mistake does not cause a second, misleading message.
 */
#include "game/level/LevelLoader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string_view>
#include <type_traits>

#include "game/level/StationShapes.h"
#include "platform/io/BoundedRead.h"
#include "platform/io/FloatChars.h"
#include "platform/io/Quoted.h"
#include "platform/json/JsonDocument.h"
#include "platform/render/SpriteLibrary.h"

namespace octo {

namespace {

// An empty prefix stands for the top level: "" and "Lines" give "Lines", while
// "StationsProperties" and "Stations" give "StationsProperties.Stations".
std::string Join(const std::string& prefix, std::string_view key) {
    return prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
}

// Whether the interface can draw a sprite of that name.
bool IsPicture(const std::string& name) {
    // Created at the first question and kept, so checking several icons does not build the library
    // again.
    static const SpriteLibrary pictures;
    return pictures.Find(name) != nullptr;
}

std::string Indexed(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Collects problems while walking one file; every check reports against the
// dotted path of the field it looked at.
class LevelReader {
public:
    explicit LevelReader(std::string file) : _file(std::move(file)) {}

    // Messages read "file: field: problem", for example "Madrid.json: StartLines: missing".
    void Fail(const std::string& field, const std::string& problem) {
        _errors.push_back(_file + ": " + field + ": " + problem);
    }
    // A fault that can repeat once per entry (a duplicate kind, an unknown
    // field): its first occurrence is reported, with a count of the others,
    // so that a file of many repeats gives one message, not one per entry.
    void FailRepeated(const char* kind, const std::string& field, const std::string& problem) {
        // Kinds are compared by address, not by text, so each kind must come from a single call in
        // the code; an equal literal elsewhere might be counted apart.
        for (Repeat& r : _repeats)
            if (r.kind == kind) {
                ++r.more;
                return;
            }
        // Noted before Fail appends, so the current size is the index the new message is about to
        // get.
        _repeats.push_back({kind, _errors.size(), 0});
        Fail(field, problem);
    }
    bool Failed() const { return !_errors.empty(); }
    // Ends the collection. The repeat counts are added only now because they are not final
    // earlier: three unknown fields leave one message that ends in "(and 2 more like it)". The
    // list is moved out, so ask Failed() before this call.
    std::vector<std::string> TakeErrors() {
        for (const Repeat& r : _repeats)
            if (r.more > 0) _errors[r.at] += " (and " + std::to_string(r.more) + " more like it)";
        _repeats.clear();
        return std::move(_errors);
    }

    // True when `value` is an object; keys outside `allowed` are reported,
    // since a misspelt optional-looking key would otherwise be dropped silently.
    bool Object(JsonValue value, const std::string& path, std::initializer_list<std::string_view> allowed) {
        if (!value.IsObject()) {
            Fail(path.empty() ? "top level" : path, "must be a JSON object");
            return false;
        }
        for (const auto& [key, unused] : value.Members()) {
            // An unknown key is reported, but the function still returns true, so the caller goes
            // on to check the fields it does know.
            bool known = false;
            for (std::string_view a : allowed)
                known = known || key == a;
            if (!known) FailRepeated("unknown field", Join(path, Escaped(key)), "unknown field");
        }
        return true;
    }

    // Reports a missing key itself, so it is meant for required fields; optional ones are looked
    // up directly on the object.
    std::optional<JsonValue> Field(JsonValue object, const std::string& prefix, std::string_view key) {
        auto it = object.Find(key);
        if (!it) {
            Fail(Join(prefix, key), "missing");
            return std::nullopt;
        }
        return it;
    }

    std::optional<int32_t> Int(JsonValue value, const std::string& path) {
        // The two messages separate 1.5, which is a number but not whole, from a value such as "3"
        // in quotes.
        if (!value.IsInteger()) {
            Fail(path, value.IsNumber() ? "must be a whole number" : "must be a number");
            return std::nullopt;
        }
        // Unsigned values are compared as unsigned, since a very large one does not fit the signed
        // 64-bit type. 2147483647 passes and 2147483648 is out of range.
        bool fits = value.IsUnsigned() ? value.Unsigned() <= uint64_t{INT32_MAX}
                                       : value.Int() >= INT32_MIN && value.Int() <= INT32_MAX;
        if (!fits) {
            Fail(path, "out of range");
            return std::nullopt;
        }
        return static_cast<int32_t>(value.Int());
    }

    std::optional<float> Float(JsonValue value, const std::string& path) {
        if (!value.IsNumber()) {
            Fail(path, "must be a number");
            return std::nullopt;
        }
        double v = value.Double();
        // Checked while still a double: 1e39 is finite but larger than a float can hold, and
        // casting it would be undefined behaviour.
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
            Fail(path, "out of range");
            return std::nullopt;
        }
        return static_cast<float>(v);
    }

    std::optional<std::string> Text(JsonValue value, const std::string& path) {
        if (!value.IsString()) {
            Fail(path, "must be a string");
            return std::nullopt;
        }
        std::string s = value.String();
        if (s.empty()) {
            Fail(path, "must not be empty");
            return std::nullopt;
        }
        return s;
    }

    // "#RRGGBB" or "#RRGGBBAA".
    std::optional<Rgba> Colour(JsonValue value, const std::string& path) {
        // A value that is not a string becomes empty text, which fails the length test below, so
        // one message covers wrong type and wrong form.
        auto text = value.IsString() ? value.String() : std::string();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // The length is tested first, so text[0] is read only when there is text. 7 characters are
        // the "#" and three pairs of digits, 9 add a pair for alpha.
        bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
        for (size_t i = 1; ok && i < text.size(); ++i)
            ok = hex(text[i]) >= 0;
        if (!ok) {
            Fail(path, "must be a colour written \"#RRGGBB\" or \"#RRGGBBAA\"");
            return std::nullopt;
        }
        // Turns two hex digits into 0 to 1. For "#FF8000", channel(1) is (15 * 16 + 15) / 255 = 1,
        // channel(3) is 128 / 255, about 0.5, and channel(5) is 0; without a fourth pair alpha is
        // 1.
        auto channel = [&](size_t at) {
            return static_cast<float>(hex(text[at]) * 16 + hex(text[at + 1])) / 255.0f;
        };
        return Rgba{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }

private:
    // Ties a kind of fault to its first message, so that TakeErrors can append the count to it.
    struct Repeat {
        const char* kind;
        size_t at;   // index of its first message
        size_t more; // occurrences after the first
    };
    std::string _file;
    std::vector<std::string> _errors;
    std::vector<Repeat> _repeats;
};

// Reads the line colours. `ok` is only ever cleared here, so the caller sets it to true
// beforehand; it tells whether the number of colours returned can be relied on. Two equal colours
// are a fault but leave `ok` alone, since the count is still right.
std::vector<Rgba> ReadLines(LevelReader& r, JsonValue value, bool& ok) {
    std::vector<Rgba> lines;
    if (!value.IsArray()) {
        r.Fail("Lines", "must be an array of colours");
        ok = false;
        return lines;
    }
    // Clearing `ok` keeps StartLines from also being blamed for exceeding a limit of 0.
    if (value.Empty()) {
        r.Fail("Lines", "must list at least one line colour");
        ok = false;
    }
    // Refused before the entries are read, which also bounds the comparison of each colour with
    // all earlier ones.
    if (value.Size() > level_bounds::kMaxLines) {
        r.Fail("Lines", "must list at most " + std::to_string(level_bounds::kMaxLines) +
                            " line colours, got " + std::to_string(value.Size()));
        ok = false;
        return lines;
    }
    for (size_t i = 0; i < value.Size(); ++i) {
        auto colour = r.Colour(value[i], Indexed("Lines", i));
        if (!colour) {
            ok = false;
            continue;
        }
        // Two lines of one colour cannot be told apart on the map or the panel.
        for (size_t j = 0; j < lines.size(); ++j)
            if (lines[j] == *colour)
                r.Fail(Indexed("Lines", i), "same colour as Lines[" + std::to_string(j) + "]");
        lines.push_back(*colour);
    }
    return lines;
}

// Reads the station kinds and checks each one alone, then the shapes against each other and the
// weights as a sum. A fault in one field does not stop the others from being checked.
StationProperties ReadStations(LevelReader& r, JsonValue value) {
    StationProperties result;
    const std::string base = "StationsProperties";
    if (!r.Object(value, base, {"Stations"})) return result;
    const std::string path = Join(base, "Stations");
    std::optional<JsonValue> stations = r.Field(value, base, "Stations");
    if (!stations) return result;
    if (!stations->IsArray()) {
        r.Fail(path, "must be an array of station kinds");
        return result;
    }
    if (stations->Empty()) {
        r.Fail(path, "must list at least one station kind");
        return result;
    }
    // Every kind needs a shape of its own, so no level has more kinds than
    // there are shapes; a longer list is refused before its entries are read.
    const size_t maxKinds = StationShapes().size();
    if (stations->Size() > maxKinds) {
        r.Fail(path, "must list at most " + std::to_string(maxKinds) +
                         " station kinds (one per shape), got " + std::to_string(stations->Size()));
        return result;
    }
    // Maps a shape to the index of the first kind that used it. emplace leaves an existing entry
    // alone, so if kinds 1, 4 and 6 share a shape, the message names 4 as the same as 1 and adds
    // "(and 1 more like it)".
    std::map<std::string, size_t> firstOfShape;
    // Cleared as soon as one weight is missing or bad, because the sum of the remaining ones would
    // say nothing about the list.
    bool weightsOk = true;
    for (size_t i = 0; i < stations->Size(); ++i) {
        const std::string at = Indexed(path, i);
        JsonValue kind = (*stations)[i];
        StationProperty property;
        if (!r.Object(kind, at, {"Shape", "Probability"})) {
            weightsOk = false;
            continue;
        }
        if (std::optional<JsonValue> shape = r.Field(kind, at, "Shape")) {
            if (auto name = r.Text(*shape, Join(at, "Shape"))) {
                if (!IsStationShape(*name))
                    r.FailRepeated("unknown shape", Join(at, "Shape"), "unknown shape " + Quoted(*name));
                // Passengers are told apart by the shape they want.
                auto [first, added] = firstOfShape.emplace(*name, i);
                if (!added)
                    r.FailRepeated("same shape", Join(at, "Shape"),
                                   "same shape as " + Indexed(path, first->second));
                property.Shape = *name;
            }
        }
        std::optional<JsonValue> weight = r.Field(kind, at, "Probability");
        auto probability = weight ? r.Float(*weight, Join(at, "Probability")) : std::nullopt;
        // Both ends are allowed. A weight of 0 is valid for a single kind as long as another kind
        // has more.
        if (probability && !(*probability >= 0 && *probability <= level_bounds::kMaxProbability)) {
            r.Fail(Join(at, "Probability"), "must be between 0 and " +
                                                MessageNumber(level_bounds::kMaxProbability) + ", got " +
                                                MessageNumber(*probability));
            // Treated from here on as if it had not been read, which also clears weightsOk below.
            probability.reset();
        }
        if (probability)
            property.Probability = *probability;
        else
            weightsOk = false;
        // Kept even when a field was faulty; the recorded error already prevents the level from
        // being returned.
        result.Stations.push_back(std::move(property));
    }
    if (weightsOk) {
        // Summed like the weighted draw sums them.
        float total = 0;
        for (const auto& s : result.Stations)
            total += s.Probability;
        // The draw needs at least one kind with weight: 0 and 0 are refused, 0 and 0.5 pass.
        if (!(total > 0)) r.Fail(path, "the Probability values must add up to more than 0");
    }
    return result;
}

// Reads the upgrades offered to the player. Locomotive, Line and Station must each appear once;
// the optional types may be absent but not doubled.
UpgradeProperties ReadUpgrades(LevelReader& r, JsonValue value) {
    UpgradeProperties result;
    const std::string base = "UpgradeProperties";
    if (!r.Object(value, base, {"Upgrades"})) return result;
    const std::string path = Join(base, "Upgrades");
    std::optional<JsonValue> upgrades = r.Field(value, base, "Upgrades");
    if (!upgrades) return result;
    if (!upgrades->IsArray()) {
        r.Fail(path, "must be an array of upgrades");
        return result;
    }
    // Three are needed; a list far longer is refused before its entries are read.
    if (upgrades->Size() > level_bounds::kMaxUpgrades) {
        r.Fail(path, "must list at most " + std::to_string(level_bounds::kMaxUpgrades) + " upgrades, got " +
                         std::to_string(upgrades->Size()));
        return result;
    }
    // The line choice is withdrawn at the line limit, so each granting type must be there exactly once.
    const UpgradeType required[] = {UpgradeType::Locomotive, UpgradeType::Line, UpgradeType::Station};
    // Indexed by the numeric value of UpgradeType, so the array has to grow if a type with a value
    // above 4 is added.
    int seen[5] = {0, 0, 0, 0, 0};
    for (size_t i = 0; i < upgrades->Size(); ++i) {
        const std::string at = Indexed(path, i);
        JsonValue entry = (*upgrades)[i];
        if (!r.Object(entry, at, {"Type", "Icon", "Text"})) continue;
        Upgrade upgrade;
        if (std::optional<JsonValue> type = r.Field(entry, at, "Type")) {
            auto name = type->IsString() ? type->String() : std::string();
            // The count is raised inside the condition below, so the second and each further entry
            // of a type gets its own message.
            auto parsed = ParseUpgradeType(name);
            if (!parsed) {
                r.Fail(Join(at, "Type"), "must be \"Locomotive\", \"Line\" or \"Station\" (or the optional "
                                         "\"Carrige\" or \"Crossing\")");
            } else if (++seen[static_cast<int>(*parsed)] > 1) {
                r.Fail(Join(at, "Type"), "a second \"" + name + "\" upgrade");
            }
            if (parsed) upgrade.Type = *parsed;
        }
        if (std::optional<JsonValue> icon = r.Field(entry, at, "Icon"))
            if (auto text = r.Text(*icon, Join(at, "Icon"))) {
                // Checked while loading, so a misspelt icon shows up as a load error and not first
                // when the choice is displayed.
                if (!IsPicture(*text))
                    r.Fail(Join(at, "Icon"), Quoted(*text) + " names no picture the game has");
                upgrade.Icon = *text;
            }
        if (std::optional<JsonValue> text = r.Field(entry, at, "Text"))
            if (auto caption = r.Text(*text, Join(at, "Text"))) upgrade.Text = *caption;
        result.Upgrades.push_back(std::move(upgrade));
    }
    // Runs after the whole list is read, so the order of the entries does not matter and each
    // missing type is named separately.
    for (UpgradeType type : required)
        if (seen[static_cast<int>(type)] == 0)
            r.Fail(path, "no \"" + std::string(UpgradeTypeName(type)) + "\" upgrade");
    return result;
}

// "Water": a list of polygons, each a list of [x, y] points in world units.
Water ReadWater(LevelReader& r, JsonValue value) {
    using namespace level_bounds;
    Water water;
    if (!value.IsArray()) {
        r.Fail("Water", "must be an array of areas, each an array of [x, y] points");
        return water;
    }
    // The limit on areas here and the one on points below are tested before the entries are read,
    // so an oversized list costs one message.
    if (value.Size() > kMaxWaterAreas) {
        r.Fail("Water", "must list at most " + std::to_string(kMaxWaterAreas) + " areas, got " +
                            std::to_string(value.Size()));
        return water;
    }
    for (size_t i = 0; i < value.Size(); ++i) {
        const std::string at = Indexed("Water", i);
        JsonValue area = value[i];
        // Fewer than three points enclose no area. The type is tested first, so Size() is asked
        // only of an array.
        if (!area.IsArray() || area.Size() < 3 || area.Size() > kMaxWaterPoints) {
            r.Fail(at, "must be an array of 3 to " + std::to_string(kMaxWaterPoints) + " [x, y] points");
            continue;
        }
        WaterArea points;
        // One bad point rejects the whole area, since leaving the point out would change its
        // outline. The loop still goes on, so that every bad point is reported.
        bool ok = true;
        for (size_t k = 0; k < area.Size(); ++k) {
            const std::string pointAt = Indexed(at, k);
            JsonValue point = area[k];
            if (!point.IsArray() || point.Size() != 2 || !point[0].IsNumber() || !point[1].IsNumber()) {
                r.Fail(pointAt, "must be [x, y], two numbers");
                ok = false;
                continue;
            }
            const double x = point[0].Double(), y = point[1].Double();
            // Compared as doubles before narrowing to float. The negated form also refuses a NaN,
            // for which every comparison is false.
            if (!(std::fabs(x) <= kMaxWaterCoordinate && std::fabs(y) <= kMaxWaterCoordinate)) {
                r.Fail(pointAt,
                       "must lie within " + MessageNumber(kMaxWaterCoordinate) + " units of the centre");
                ok = false;
                continue;
            }
            points.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
        if (ok) water.push_back(std::move(points));
    }
    return water;
}

// Reads one whole-number or number field and checks it against its bounds,
// which the message states.
template <typename T, typename Read>
std::optional<T> Ranged(LevelReader& r, JsonValue root, const char* key, Read read, T lowest, T highest,
                        const char* unit = "") {
    // Each empty result below has already been reported, so callers just leave the property at its
    // default and go on.
    std::optional<JsonValue> value = r.Field(root, "", key);
    if (!value) return std::nullopt;
    std::optional<T> v = read(*value, std::string(key));
    if (!v) return std::nullopt;
    // Whole numbers and fractions need different formatting, and `if constexpr` compiles only the
    // branch that suits T.
    auto text = [](T x) {
        if constexpr (std::is_integral_v<T>)
            return std::to_string(x);
        else
            return MessageNumber(static_cast<double>(x));
    };
    // Both bounds are included. A FullStationDuration of 0 gives "must be between 1 and", the
    // upper bound and "seconds, got 0".
    if (!(*v >= lowest && *v <= highest)) {
        r.Fail(key, "must be between " + text(lowest) + " and " + text(highest) + unit + ", got " + text(*v));
        return std::nullopt;
    }
    return v;
}

} // namespace

// Puts each message on its own line without a trailing line break; without errors the text is
// empty.
std::string LevelLoadResult::ErrorText() const {
    std::string text;
    for (const auto& e : Errors) {
        if (!text.empty()) text += '\n';
        text += e;
    }
    return text;
}

// Checks and converts a level from text already in memory. `path` is not opened; it supplies the
// level's name and the start of each message.
LevelLoadResult LoadLevelFromText(const std::string& text, const std::string& path) {
    LevelLoadResult result;
    LevelReader r(Escaped(path));
    JsonDocument document;
    std::string reason;
    // Without a parsed document there is nothing to walk, so a syntax error is reported alone.
    if (!ParseJsonDocument(text, document, reason, /*ignoreComments=*/true)) {
        r.Fail("JSON", reason);
        result.Errors = r.TakeErrors();
        return result;
    }
    const JsonValue root = document.Root();
    // Returns early only when the top level is not an object. Unknown keys are noted and reading
    // goes on.
    if (!r.Object(root, "",
                  {"StartLines", "StartStations", "StartLocomotives", "PassengersInterval",
                   "StationsInterval", "FullStationDuration", "Lines", "StationsProperties",
                   "UpgradeProperties", "Water", "StartCrossings"})) {
        result.Errors = r.TakeErrors();
        return result;
    }

    // These two wrap the reader's member functions so that Ranged can call either in the same way.
    auto readInt = [&](JsonValue v, const std::string& p) { return r.Int(v, p); };
    auto readFloat = [&](JsonValue v, const std::string& p) { return r.Float(v, p); };

    LevelData level;
    // The name comes from the file name without folder and extension: "cities/Madrid.json" gives
    // "Madrid".
    level.Name = std::filesystem::path(path).stem().string();
    // A reference into `level`, so whatever is filled in through it goes along when the level is
    // moved into the result.
    LevelProperties& props = level.Properties;

    // Checked against the number of Lines once those are read.
    std::optional<JsonValue> startLinesValue = r.Field(root, "", "StartLines");
    // Parsed here, so a missing or malformed value is reported in its place among the start
    // values; the range has to wait.
    const std::optional<int32_t> parsedStartLines =
        startLinesValue ? r.Int(*startLinesValue, "StartLines") : std::nullopt;
    const bool haveStartLines = parsedStartLines.has_value();
    // The 0 is only a filler; haveStartLines decides whether the number is used.
    const int32_t startLines = parsedStartLines.value_or(0);
    using namespace level_bounds;
    if (auto v = Ranged<int32_t>(r, root, "StartStations", readInt, 0, kMaxStartStations))
        props.StartStations = *v;
    if (auto v = Ranged<int32_t>(r, root, "StartLocomotives", readInt, 0, kMaxStartLocomotives))
        props.StartLocomotives = *v;
    if (auto v =
            Ranged<float>(r, root, "PassengersInterval", readFloat, kMinInterval, kMaxInterval, " seconds"))
        props.PassengersInterval = *v;
    if (auto v =
            Ranged<float>(r, root, "StationsInterval", readFloat, kMinInterval, kMaxInterval, " seconds"))
        props.StationsInterval = *v;
    if (auto v =
            Ranged<int32_t>(r, root, "FullStationDuration", readInt, 1, kMaxFullStationDuration, " seconds"))
        props.FullStationDuration = *v;

    // Stays false when "Lines" is missing, and ReadLines clears it when the list cannot be counted
    // on.
    bool linesOk = false;
    if (std::optional<JsonValue> lines = r.Field(root, "", "Lines")) {
        linesOk = true;
        props.Lines = ReadLines(r, *lines, linesOk);
    }
    if (haveStartLines) {
        const auto max = static_cast<int64_t>(props.Lines.size());
        // A negative number is wrong whatever the colours are, but the upper limit applies only to
        // a reliable count. With 3 good colours, StartLines 4 is refused; with 4 colours of which
        // one is unreadable, only the colour is reported.
        if (startLines < 0 || (linesOk && startLines > max))
            r.Fail("StartLines", "must be between 0 and the number of Lines (" + std::to_string(max) +
                                     "), got " + std::to_string(startLines));
        else
            props.StartLines = startLines;
    }

    if (std::optional<JsonValue> stations = r.Field(root, "", "StationsProperties"))
        props.StationsProperties = ReadStations(r, *stations);
    if (std::optional<JsonValue> upgrades = r.Field(root, "", "UpgradeProperties"))
        level.Upgrades = ReadUpgrades(r, *upgrades);

    // Optional: a city without them has no water and no crossings.
    if (auto water = root.Find("Water")) props.Water = ReadWater(r, *water);
    // Ranged reports an absent key as missing, so this optional one is looked for first.
    if (root.Contains("StartCrossings"))
        if (auto v = Ranged<int32_t>(r, root, "StartCrossings", readInt, 0, kMaxStartCrossings))
            props.StartCrossings = *v;
    // Done after both parts are read. The test is for the "Water" key itself, so an empty list of
    // areas is enough to allow the upgrade.
    for (const Upgrade& upgrade : level.Upgrades.Upgrades)
        if (upgrade.Type == UpgradeType::Crossing && !root.Contains("Water"))
            r.Fail("UpgradeProperties.Upgrades", "a \"Crossing\" upgrade in a city without \"Water\"");

    // The result carries either errors or a level, not both, so faulty values kept while reading
    // go no further.
    if (r.Failed())
        result.Errors = r.TakeErrors();
    else
        result.Level = std::move(level);
    return result;
}

// Reads the file and passes its text on. A failed read comes back as an error in the result, in
// the same form as the reader's own messages, so callers handle both alike.
LevelLoadResult LoadLevel(const std::string& path) {
    std::string text;
    std::string reason;
    // A level file is a few kilobytes; anything near this is not one.
    constexpr size_t kMaxLevelBytes = size_t{4} << 20;
    // The limit is 4 * 1048576 = 4194304 bytes, and `reason` carries the cause of a failed read
    // into the message.
    if (!ReadBoundedFile(path, kMaxLevelBytes, text, reason)) {
        LevelLoadResult result;
        result.Errors.push_back(Escaped(path) + ": file: cannot be read (" + reason + ")");
        return result;
    }
    return LoadLevelFromText(text, path);
}

} // namespace octo
