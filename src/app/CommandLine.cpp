/*
 * Turns the argument list into checked options, a request for help or one error message.
 * ParseCommandLine runs a Parser once: ParseAll reads the arguments from left to right, filling
 * _options, _storeValue, _seen and _positional, and Validate then checks the combinations, which
 * cannot be judged until every argument has been read. A failed check reports through Fail, whose
 * false travels up to Run, so work stops at the first problem. HelpText is written by hand and
 * shares only the city list with the parser.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include "app/Cities.h"
#include "platform/io/FloatChars.h"
#include "platform/io/Quoted.h"
#include "platform/log/Log.h"

namespace octo {

// An empty city means none was named, which opens the menu.
std::string AppOptions::StartScene() const {
    return city.empty() ? std::string(kMenuScene) : city;
}

namespace {

constexpr int kMaxWindowSide = 16384;

// The number must fill the whole text: "12x" is refused although from_chars reads 12 from it, and
// out may already hold that 12. Leading spaces and a plus sign are refused too, and so is a value
// too large for T.
template <typename T> bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(std::string_view text, double& out) {
    if (text.empty()) return false;
    auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), out);
    // The isfinite test keeps out infinities and NaN, which a float parser can accept as words.
    // Zero passes here because --at allows it; --seconds refuses it on its own.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

bool ParseWindow(std::string_view text, int& width, int& height) {
    // Splits at the first 'x', so "1280x720" gives 1280 and 720, while in "1280x720x2" the second
    // part "720x2" fails ParseWhole. The sizes are written before the range test, so they mean
    // something only when the result is true.
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    if (!ParseWhole(text.substr(0, x), width) || !ParseWhole(text.substr(x + 1), height)) return false;
    return width > 0 && height > 0 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

std::string CityList() {
    std::string list;
    for (const std::string& city : CityNames()) {
        if (!list.empty()) list += ", ";
        list += city;
    }
    return list;
}

// Walks the arguments once. Options may come in any order and as `--opt value`
// or `--opt=value`; positional words only start a store command.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : _args(args) {}

    CommandLine Run() {
        CommandLine result;
        // Help is looked for before anything is parsed, so it wins over every error elsewhere on
        // the line. The match is on the whole argument, wherever it stands.
        for (const std::string& arg : _args)
            if (arg == "--help" || arg == "-h") {
                result.outcome = CommandLine::Outcome::Help;
                return result;
            }
        // On an error result.options keeps its defaults; what was parsed up to then stays in the
        // parser and is not handed out.
        if (!ParseAll() || !Validate()) {
            result.outcome = CommandLine::Outcome::Error;
            result.error = std::move(_error);
            return result;
        }
        result.options = std::move(_options);
        return result;
    }

private:
    // Keeps the first message and returns false, so a check can end with "return Fail(...)".
    bool Fail(std::string message) {
        if (_error.empty()) _error = std::move(message);
        return false;
    }

    // The value of an option taking one: after '=' or the next argument.
    bool TakeValue(const std::string& name, std::optional<std::string>& inlineValue, std::string& value) {
        if (inlineValue) {
            value = *inlineValue;
        } else {
            // A next argument starting with "--" is taken for another option, not for the value:
            // "--city --new" reports a missing value. A value that does start that way needs the
            // '=' form, as in "--text=--x". A single dash is let through, so "--int -5" works.
            if (_next >= _args.size() || _args[_next].rfind("--", 0) == 0)
                return Fail(name + ": missing value");
            value = _args[_next++];
        }
        // Covers both forms, "--city=" and an empty next argument. The empty paths and city in the
        // options can therefore stand for "not given" in Validate.
        if (value.empty()) return Fail(name + ": empty value");
        return true;
    }

    bool ParseAll() {
        while (_next < _args.size()) {
            // _next moves past the option before ParseOption runs, so TakeValue finds the option's
            // value at _next and moves past that as well.
            const std::string& arg = _args[_next++];
            if (arg.rfind("--", 0) != 0) {
                _positional.push_back(arg);
                continue;
            }
            std::string name = arg;
            std::optional<std::string> inlineValue;
            // Only the first '=' splits, so "--text=a=b" stores "a=b".
            if (size_t eq = arg.find('='); eq != std::string::npos) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
            // The name is noted without its value, so "--seed 1 --seed=2" counts as given twice.
            // Validate later asks the same set which options were present.
            if (!_seen.insert(name).second) return Fail(Escaped(name) + ": given twice");
            if (!ParseOption(name, inlineValue)) return false;
        }
        return true;
    }

    // Refuses any inline value, even an empty one: "--new=" is an error. A word after the flag is
    // not consumed and becomes a positional argument.
    bool ParseFlag(const std::string& name, const std::optional<std::string>& inlineValue, bool& flag) {
        if (inlineValue) return Fail(name + ": takes no value");
        flag = true;
        return true;
    }

    bool ParseOption(const std::string& name, std::optional<std::string>& inlineValue) {
        AppOptions& o = _options;
        std::string v;
        if (name == "--new") return ParseFlag(name, inlineValue, o.newGame);
        if (name == "--fullscreen") return ParseFlag(name, inlineValue, o.fullscreen);
        if (name == "--headless") return ParseFlag(name, inlineValue, o.headless);
        if (name == "--autoplay") return ParseFlag(name, inlineValue, o.autoplay);

        // This set and the chain of branches below must name the same options. A name missing here
        // is reported as unknown before its branch is reached; a name without a branch would have
        // its value taken and then ignored.
        static const std::set<std::string> withValue = {
            "--city", "--data-dir", "--seed", "--window", "--seconds",   "--script", "--screenshot",
            "--at",   "--text",     "--file", "--int",    "--log-level", "--record", "--replay"};
        // The name is still arbitrary text here, hence Escaped. Past this line it is one of the
        // known names, and the later messages use it as it is.
        if (withValue.count(name) == 0) return Fail("unknown option '" + Escaped(name) + "' (try --help)");
        if (!TakeValue(name, inlineValue, v)) return false;

        if (name == "--city") {
            if (!IsCityName(v))
                return Fail("--city: unknown city '" + Escaped(v) + "' (one of " + CityList() + ")");
            o.city = v;
        } else if (name == "--data-dir") {
            o.dataDir = v;
        } else if (name == "--seed") {
            uint64_t seed = 0;
            // from_chars takes no minus sign for an unsigned type, so "-1" fails instead of
            // wrapping to a huge seed.
            if (!ParseWhole(v, seed))
                return Fail("--seed: expected a whole number 0 or more, got '" + Escaped(v) + "'");
            o.seed = seed;
        } else if (name == "--window") {
            o.windowGiven = true;
            if (!ParseWindow(v, o.windowWidth, o.windowHeight))
                return Fail("--window: expected WIDTHxHEIGHT in pixels (e.g. 1280x720), got '" + Escaped(v) +
                            "'");
        } else if (name == "--seconds") {
            double s = 0;
            if (!ParseSeconds(v, s) || s <= 0)
                return Fail("--seconds: expected a positive number, got '" + Escaped(v) + "'");
            o.seconds = s;
        } else if (name == "--log-level") {
            o.logLevel = ParseLogLevel(v);
            if (!o.logLevel)
                return Fail("--log-level: expected debug, info, warning, error or off, got '" + Escaped(v) +
                            "'");
        } else if (name == "--script") {
            o.scriptPath = v;
        } else if (name == "--record") {
            o.recordPath = v;
        } else if (name == "--replay") {
            o.replayPath = v;
        } else if (name == "--screenshot") {
            o.screenshotPath = v;
        } else if (name == "--at") {
            if (!ParseSeconds(v, o.screenshotAt))
                return Fail("--at: expected a game time in seconds, 0 or more, got '" + Escaped(v) + "'");
        } else if (name == "--text" || name == "--file") {
            // --text, --file and --int share one _storeValue, and a later one overwrites the kind.
            // ValidateStore counts how many were given, so a mixture never gets through.
            _storeValue.kind =
                name == "--text" ? StoreCommand::ValueKind::Text : StoreCommand::ValueKind::File;
            _storeValue.text = v;
        } else if (name == "--int") {
            _storeValue.kind = StoreCommand::ValueKind::Int;
            if (!ParseWhole(v, _storeValue.number))
                return Fail("--int: expected a 64-bit whole number, got '" + Escaped(v) + "'");
        }
        return true;
    }

    bool Seen(const char* name) const { return _seen.count(name) != 0; }

    // Any positional word makes this a store or replay command with rules of its own; the checks
    // after the first line are for running the game. Their order decides which message is shown
    // when several rules are broken.
    bool Validate() {
        if (!_positional.empty()) return ValidateStore();
        for (const char* only : {"--text", "--file", "--int"})
            if (Seen(only)) return Fail(std::string(only) + ": only for 'store set'");
        const AppOptions& o = _options;
        if (o.newGame && o.city.empty()) return Fail("--new: needs --city NAME");
        if (o.headless && o.fullscreen) return Fail("--fullscreen: cannot be combined with --headless");
        if (!o.replayPath.empty()) {
            // The recording says where, how and how long the game ran.
            for (const char* other :
                 {"--city", "--new", "--seed", "--seconds", "--script", "--autoplay", "--record"})
                if (Seen(other)) return Fail(std::string("--replay: cannot be combined with ") + other);
            if (o.headless && Seen("--window"))
                return Fail("--window: a headless replay plays on the screen size it was recorded on");
        }
        // Without a window or a limit nothing here would say when to end, so --seconds is
        // required. A replay is exempt because the recording carries its own length.
        if (o.headless && !o.seconds && o.replayPath.empty())
            return Fail("--headless: needs --seconds S (how long to run)");
        if (o.autoplay && !o.scriptPath.empty()) return Fail("--autoplay: cannot be combined with --script");
        if (o.autoplay && o.city.empty()) return Fail("--autoplay: needs --city NAME");
        if (Seen("--at") && o.screenshotPath.empty()) return Fail("--at: only with --screenshot FILE");
        if (!o.screenshotPath.empty()) {
            // Presence is what counts, since 0 is a valid time and could not be told from a
            // missing --at by its value.
            if (!Seen("--at")) return Fail("--screenshot: needs --at T (the game time of the frame)");
            if (o.headless) return Fail("--screenshot: needs a window (drop --headless)");
        }
        return true;
    }

    bool ValidateReplayExport() {
        // This is a list of what is allowed, so a new option is refused here until it is added.
        // _seen is sorted: with --seed and --city both given, the message names --city.
        for (const std::string& name : _seen)
            if (name != "--data-dir" && name != "--log-level")
                return Fail("replay: " + name + " is not allowed here (only --data-dir and --log-level)");
        // _positional[0] is "replay" by now, so a complete command has exactly four words: replay,
        // export, the city and the file. The sizes are checked before the words are read by index.
        if (_positional.size() < 2 || _positional[1] != "export")
            return Fail("replay: expected 'replay export CITY FILE'");
        if (_positional.size() < 4) return Fail("replay export: expected CITY FILE");
        if (_positional.size() > 4)
            return Fail("replay export: unexpected argument '" + Escaped(_positional[4]) + "'");
        if (!IsCityName(_positional[2]))
            return Fail("replay export: unknown city '" + Escaped(_positional[2]) + "' (one of " +
                        CityList() + ")");
        _options.replayExport = ReplayExport{_positional[2], _positional[3]};
        return true;
    }

    // Entered for any positional word, and hands "replay" on to ValidateReplayExport. The caller
    // has made sure that _positional is not empty.
    bool ValidateStore() {
        if (_positional[0] == "replay") return ValidateReplayExport();
        if (_positional[0] != "store")
            return Fail("unexpected argument '" + Escaped(_positional[0]) + "' (try --help)");
        for (const std::string& name : _seen)
            if (name != "--data-dir" && name != "--text" && name != "--file" && name != "--int" &&
                name != "--log-level")
                return Fail("store: " + name + " is not allowed here (only --data-dir and --log-level)");
        if (_positional.size() < 2) return Fail("store: missing command (get, set or delete)");
        // Starts from the value gathered by ParseOption and adds the action and key. For get and
        // delete the count below makes sure that no value option touched it.
        StoreCommand command = _storeValue;
        const std::string& action = _positional[1];
        if (action == "get") {
            command.action = StoreCommand::Action::Get;
        } else if (action == "set") {
            command.action = StoreCommand::Action::Set;
        } else if (action == "delete") {
            command.action = StoreCommand::Action::Delete;
        } else {
            return Fail("store: unknown command '" + Escaped(action) + "' (get, set or delete)");
        }
        if (_positional.size() < 3) return Fail("store " + action + ": missing KEY");
        if (_positional.size() > 3)
            return Fail("store " + action + ": unexpected argument '" + Escaped(_positional[3]) + "'");
        command.key = _positional[2];
        // Each option adds at most 1, as ParseAll has refused repeats. "store set KEY --text a
        // --int 3" counts 2 and is refused; set needs exactly 1, get and delete need 0.
        int values = int(Seen("--text")) + int(Seen("--file")) + int(Seen("--int"));
        if (command.action == StoreCommand::Action::Set) {
            if (values != 1) return Fail("store set: give exactly one of --text T, --file F or --int N");
        } else if (values != 0) {
            return Fail("store " + action +
                        ": takes no value (--text, --file and --int are for 'store set')");
        }
        _options.store = std::move(command);
        return true;
    }

    // Held by reference, so the argument vector must outlive the parser. ParseCommandLine keeps to
    // this by building and running the parser in a single expression.
    const std::vector<std::string>& _args;
    size_t _next = 0;
    std::vector<std::string> _positional;
    std::set<std::string> _seen;
    AppOptions _options;
    StoreCommand _storeValue;
    std::string _error;
};

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    return Parser(args).Run();
}

std::string HelpText() {
    // Nothing ties this text to the parser: a new option, a changed default or another limit has
    // to be edited here as well. Neighbouring literals join into one, and CityList() is inserted
    // between two of them when the function runs.
    return "Usage: octoline [OPTIONS]\n"
           "       octoline [--data-dir DIR] store get KEY\n"
           "       octoline [--data-dir DIR] store set KEY (--text T | --file F | --int N)\n"
           "       octoline [--data-dir DIR] store delete KEY\n"
           "       octoline [--data-dir DIR] replay export CITY FILE\n"
           "\n"
           "Without options the menu opens in a window.\n"
           "\n"
           "Options:\n"
           "  --city NAME        open that city's scene, resuming its saved game; NAME is one of\n"
           "                     " +
           CityList() +
           "\n"
           "  --new              with --city: start a new game there instead\n"
           "  --data-dir DIR     keep the saved games and scores in DIR\n"
           "                     (default $XDG_DATA_HOME/octoline or ~/.local/share/octoline)\n"
           "  --seed N           seed the random generator (default: from the clock)\n"
           "  --window WxH       window size in pixels (default 1280x720)\n"
           "  --fullscreen       run full screen\n"
           "  --headless         no window; steps of 1/60 s as fast as possible (needs --seconds)\n"
           "  --seconds S        run S seconds of game time, then quit\n"
           "  --script FILE      play the pointer gestures of a JSON script\n"
           "  --autoplay         with --city: a simple bot plays (a demo, or headless a soak run)\n"
           "  --record FILE      write a recording of the game to FILE when it ends\n"
           "  --replay FILE      play a recording back (in a window: Space pauses, 1 and 2 set\n"
           "                     the speed); it ends where the recorded game ended\n"
           "  --screenshot FILE  write a PNG of the frame at game time T and quit (needs a window)\n"
           "  --at T             the game time of --screenshot, in seconds\n"
           "  --log-level LEVEL  debug, info (default), warning, error or off; debug also prints\n"
           "                     the saved progress read at start\n"
           "  -h, --help         show this text\n"
           "\n"
           "Store commands:\n"
           "  get KEY            print the value of KEY (exit 1 when it is missing)\n"
           "  set KEY ...        store text, a file's contents or a whole number under KEY\n"
           "  delete KEY         remove KEY\n"
           "\n"
           "Replay commands:\n"
           "  export CITY FILE   write the recording of the last game played in CITY to FILE\n"
           "\n"
           "Environment:\n"
           "  OCTOLINE_ADS_APP_KEY  the ad service's application key (overrides adsAppKey in\n"
           "                        assets/settings.json; 48 lowercase hexadecimal characters)\n"
           "  OCTOLINE_LOG_LEVEL    the log level when --log-level is not given\n";
}

} // namespace octo
