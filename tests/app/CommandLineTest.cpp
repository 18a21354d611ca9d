/*
 * Checks how a list of argument words becomes either options to run with, a request for help or an
 * error message. Split cuts a readable line into the words that ParseCommandLine takes, and the
 * outcome it returns says which part of the result counts: the options after Run, the error after
 * Error. The tests therefore check the outcome first and print the error when it is not the
 * expected one. Wrong input is covered by one table, accepted input by separate tests for the
 * game, the store commands, recordings and help.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace octo {
namespace {

// Splits at spaces only and knows no quoting, so an argument that itself contains a space cannot
// be written in these tests.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find(' ', start);
        // The last word has no space after it and runs to the end. For "-h" end becomes 2, the
        // word is stored, and start becomes 3, which ends the loop.
        if (end == std::string::npos) end = line.size();
        // Two spaces in a row give end == start, so no empty word is passed on.
        if (end > start) words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The expected text is a fragment to be found anywhere in the message, so the wording around it
// may change freely.
struct BadCase {
    const char* args;
    const char* expectedInMessage; // the message must name what is wrong
};

TEST(CommandLine, EveryWrongArgumentGetsOneLineNamingIt) {
    // The fragment is not always something that was typed: "--headless" alone must ask for
    // "--seconds", and a screenshot without a time must ask for "--at". City names are
    // case-sensitive, so "madrid" fails where "Madrid" is accepted elsewhere. "nan" and "inf" are
    // listed because common number parsers read them as valid values, so a plain "is it a number"
    // check would let them through.
    const BadCase cases[] = {
        {"--frobnicate", "--frobnicate"},
        {"--new", "--new"},
        {"--new --headless --seconds 1", "--new"},
        {"--city Paris", "Paris"},
        {"--city madrid", "madrid"},
        {"--city", "--city: missing value"},
        {"--city --new", "--city: missing value"},
        {"--window 800", "--window"},
        {"--window 800x", "--window"},
        {"--window 0x600", "--window"},
        {"--window -800x600", "--window"},
        {"--window 800x600x2", "--window"},
        {"--window 99999x600", "--window"},
        {"--seed abc", "--seed"},
        {"--seed -1", "--seed"},
        {"--seed 12abc", "--seed"},
        {"--seed 99999999999999999999999", "--seed"},
        {"--seed 1 --seed 2", "--seed: given twice"},
        {"--seconds 0", "--seconds"},
        {"--seconds nan", "--seconds"},
        {"--seconds inf", "--seconds"},
        {"--headless", "--seconds"},
        {"--headless --fullscreen --seconds 1", "--fullscreen"},
        {"--fullscreen=yes", "--fullscreen"},
        {"--screenshot shot.png", "--at"},
        {"--at 2", "--at"},
        {"--screenshot shot.png --at -1", "--at"},
        {"--screenshot shot.png --at 1 --headless --seconds 2", "--screenshot"},
        {"--city Madrid --autoplay --script s.json", "--autoplay: cannot be combined with --script"},
        {"--autoplay --headless --seconds 1", "--autoplay: needs --city"},
        {"--city Madrid --autoplay=yes", "--autoplay"},
        {"store get k --autoplay", "--autoplay"},
        {"--data-dir=", "--data-dir"},
        {"--log-level loud", "--log-level"},
        {"--text hello", "--text"},
        {"play", "'play'"},
        {"store", "store"},
        {"store fetch k", "fetch"},
        {"store get", "KEY"},
        {"store get a b", "'b'"},
        {"store set k", "--text"},
        {"store set k --text a --int 3", "exactly one"},
        {"store set k --int 3.5", "--int"},
        {"store delete k --text a", "store delete"},
        {"store get k --headless", "--headless"},
        {"--record", "--record: missing value"},
        {"--replay r.json --city Madrid", "--replay: cannot be combined with --city"},
        {"--replay r.json --seed 3", "--replay: cannot be combined with --seed"},
        {"--replay r.json --headless --seconds 5", "--replay: cannot be combined with --seconds"},
        {"--replay r.json --record s.json", "--replay: cannot be combined with --record"},
        {"--replay r.json --script s.json", "--replay: cannot be combined with --script"},
        {"--replay r.json --headless --window 800x600", "--window: a headless replay"},
        {"replay", "replay export CITY FILE"},
        {"replay play Madrid f", "replay export CITY FILE"},
        {"replay export Madrid", "replay export: expected CITY FILE"},
        {"replay export Paris f.json", "replay export: unknown city 'Paris'"},
        {"replay export Madrid f.json extra", "'extra'"},
        {"replay export Madrid f.json --headless", "--headless is not allowed"},
    };
    for (const BadCase& c : cases) {
        CommandLine result = ParseCommandLine(Split(c.args));
        // Each case is parsed from scratch, so no case depends on the one before it.
        EXPECT_EQ(result.outcome, CommandLine::Outcome::Error) << "args: " << c.args;
        EXPECT_NE(result.error.find(c.expectedInMessage), std::string::npos)
            << "args: " << c.args << "\nexpected to mention: " << c.expectedInMessage
            << "\nmessage: " << result.error;
        // A message with a line break would no longer be the single line that the test's name
        // promises.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "args: " << c.args;
    }
}

TEST(CommandLine, GameOptionsInAnyOrderAndBothValueForms) {
    // The seed uses the "=" form and the other values follow as separate words. "--new" comes
    // before the "--city" it depends on, so that dependency can be judged only after all words are
    // read.
    CommandLine r =
        ParseCommandLine(Split("--seed=42 --new --window 640x480 --city Kyoto --headless --seconds 2.5 "
                               "--script s.json --data-dir /tmp/d"));
    ASSERT_EQ(r.outcome, CommandLine::Outcome::Run) << r.error;
    const AppOptions& o = r.options;
    EXPECT_EQ(o.StartScene(), "Kyoto");
    EXPECT_TRUE(o.newGame);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.windowWidth, 640);
    EXPECT_EQ(o.windowHeight, 480);
    EXPECT_TRUE(o.headless);
    // 2.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.scriptPath, "s.json");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_FALSE(o.store);

    // No arguments at all is valid: the game starts in the menu and the seed stays unset, which is
    // different from a seed of 0.
    CommandLine none = ParseCommandLine({});
    ASSERT_EQ(none.outcome, CommandLine::Outcome::Run);
    EXPECT_EQ(none.options.StartScene(), "Menu");
    EXPECT_FALSE(none.options.seed);
    EXPECT_FALSE(none.options.autoplay);

    CommandLine bot = ParseCommandLine(Split("--autoplay --city Milan --headless --seconds 9"));
    ASSERT_EQ(bot.outcome, CommandLine::Outcome::Run) << bot.error;
    EXPECT_TRUE(bot.options.autoplay);

    // Zero is the smallest time accepted for a screenshot; the table above refuses -1.
    CommandLine shot = ParseCommandLine(Split("--screenshot out.png --at 0"));
    ASSERT_EQ(shot.outcome, CommandLine::Outcome::Run) << shot.error;
    EXPECT_EQ(shot.options.screenshotPath, "out.png");
    EXPECT_EQ(shot.options.screenshotAt, 0.0);
}

TEST(CommandLine, StoreCommands) {
    // "-7" is taken as the value although it starts with a dash, whereas "--city --new" in the
    // table counts as a missing value.
    CommandLine set = ParseCommandLine(Split("store set Totalscore --int -7 --data-dir d"));
    ASSERT_EQ(set.outcome, CommandLine::Outcome::Run) << set.error;
    // Stops the test here, because the lines below reach through this member and it must not be
    // empty.
    ASSERT_TRUE(set.options.store);
    EXPECT_EQ(set.options.store->action, StoreCommand::Action::Set);
    EXPECT_EQ(set.options.store->key, "Totalscore");
    EXPECT_EQ(set.options.store->kind, StoreCommand::ValueKind::Int);
    EXPECT_EQ(set.options.store->number, -7);
    EXPECT_EQ(set.options.dataDir, "d");

    // The data directory may come before the command as well as after it, as in the first case.
    CommandLine file = ParseCommandLine(Split("--data-dir d store set UserProgress --file save.json"));
    ASSERT_EQ(file.outcome, CommandLine::Outcome::Run) << file.error;
    EXPECT_EQ(file.options.store->kind, StoreCommand::ValueKind::File);
    // For this kind the text member holds the path of the file, not its contents.
    EXPECT_EQ(file.options.store->text, "save.json");

    CommandLine del = ParseCommandLine(Split("store delete UserProgress"));
    ASSERT_EQ(del.outcome, CommandLine::Outcome::Run) << del.error;
    EXPECT_EQ(del.options.store->action, StoreCommand::Action::Delete);

    CommandLine exported = ParseCommandLine(Split("--data-dir d replay export Kyoto k.json"));
    ASSERT_EQ(exported.outcome, CommandLine::Outcome::Run) << exported.error;
    // An export fills its own member and leaves the store command empty, so at most one of the two
    // is set here.
    ASSERT_TRUE(exported.options.replayExport);
    EXPECT_EQ(exported.options.replayExport->city, "Kyoto");
    EXPECT_EQ(exported.options.replayExport->file, "k.json");
    EXPECT_FALSE(exported.options.store);
}

TEST(CommandLine, RecordAndReplay) {
    CommandLine record = ParseCommandLine(Split("--city Madrid --record r.json --headless --seconds 3"));
    ASSERT_EQ(record.outcome, CommandLine::Outcome::Run) << record.error;
    EXPECT_EQ(record.options.recordPath, "r.json");
    // The recording says how long a headless replay runs.
    CommandLine replay = ParseCommandLine(Split("--replay r.json --headless --data-dir d"));
    ASSERT_EQ(replay.outcome, CommandLine::Outcome::Run) << replay.error;
    EXPECT_EQ(replay.options.replayPath, "r.json");
    // Tells a size that was asked for from the default one; the table refuses a window size for a
    // headless replay.
    EXPECT_FALSE(replay.options.windowGiven);
    CommandLine watched = ParseCommandLine(Split("--replay r.json --window 800x600"));
    ASSERT_EQ(watched.outcome, CommandLine::Outcome::Run) << watched.error;
    EXPECT_TRUE(watched.options.windowGiven);
}

TEST(CommandLine, HelpWinsAndListsEveryOption) {
    // The unknown option comes first and would be an error by itself, so help must win over an
    // error already met.
    EXPECT_EQ(ParseCommandLine(Split("--bogus --help")).outcome, CommandLine::Outcome::Help);
    EXPECT_EQ(ParseCommandLine(Split("-h")).outcome, CommandLine::Outcome::Help);
    std::string help = HelpText();
    // This list is kept by hand: a new option is checked only once it is added here. The city name
    // stands for the list of cities in the text.
    for (const char* option :
         {"--city",      "--new",      "--data-dir",    "--seed",      "--window",     "--fullscreen",
          "--log-level", "--headless", "--seconds",     "--script",    "--screenshot", "--at",
          "store get",   "store set",  "store delete",  "--text",      "--file",       "--int",
          "--record",    "--replay",   "replay export", "Johannesburg"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

} // namespace
} // namespace octo
