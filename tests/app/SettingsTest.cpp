/*
 * Loads settings files and checks the ads key that results, or the error that names what is wrong.
 * A key is 48 lower-case hex digits. The environment's value is handed to LoadSettings as an
 * argument, with nullptr for a variable that is not set, so the tests need not change the process
 * environment.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "app/Settings.h"

namespace octo {
namespace {

// Sixteen digits three times over: a well-formed key of 48.
const std::string kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

std::string WriteSettings(const std::string& name, const std::string& text) {
    // Named after this process: other runs of the suite on the machine write theirs at once.
    std::string path = ::testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(Settings, ShippedSettingsHoldAValidKey) {
    AppSettings settings;
    std::string error;
    EXPECT_TRUE(LoadSettings(DefaultSettingsPath(), nullptr, settings, error)) << error;
    EXPECT_EQ(settings.adsAppKey.size(), 48u);
}

TEST(Settings, EnvironmentOverridesTheFile) {
    std::string path = WriteSettings("settings_ok.json", R"({"adsAppKey": ")" + kKey + R"("})");
    std::string other = "ffffffffffffffffffffffffffffffffffffffffffffffff";
    AppSettings settings;
    std::string error;
    ASSERT_TRUE(LoadSettings(path, nullptr, settings, error)) << error;
    EXPECT_EQ(settings.adsAppKey, kKey);
    ASSERT_TRUE(LoadSettings(path, other.c_str(), settings, error)) << error;
    EXPECT_EQ(settings.adsAppKey, other);
}

TEST(Settings, BadKeysAreRefusedNamingTheSetting) {
    struct Case {
        std::string file;
        const char* env;
        const char* expected;
    };
    // Dropping the first digit leaves 47; adding a G brings the length back to 48, so only the
    // character is at fault. A number in place of a text is reported as missing. An empty
    // environment value counts as set and is refused, although the file's key is good.
    const Case cases[] = {
        {R"({"adsAppKey": ")" + kKey.substr(1) + R"("})", nullptr, "adsAppKey"},
        {R"({"adsAppKey": ")" + kKey.substr(1) + R"(G"})", nullptr, "adsAppKey"},
        {R"({"adsAppKey": "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF"})", nullptr, "adsAppKey"},
        {R"({"adsAppKey": 12})", nullptr, "adsAppKey: missing"},
        {R"({})", nullptr, "adsAppKey: missing"},
        {R"({"adsAppKey": ")" + kKey + R"("})", "short", "adsAppKey (from OCTOLINE_ADS_APP_KEY)"},
        {R"({"adsAppKey": ")" + kKey + R"("})", "", "adsAppKey (from OCTOLINE_ADS_APP_KEY)"},
        {"not json", nullptr, "not valid JSON"},
        {"[1]", nullptr, "not a JSON object"},
        {R"({"adsAppKey": 1e400})", nullptr, "adsAppKey: number out of range"},
    };
    for (const Case& c : cases) {
        std::string path = WriteSettings("settings_bad.json", c.file);
        AppSettings settings;
        std::string error;
        EXPECT_FALSE(LoadSettings(path, c.env, settings, error)) << c.file;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.file << "\nmessage: " << error;
    }
    AppSettings settings;
    std::string error;
    // A file that cannot be opened is reported by its path, since no setting has been read yet.
    EXPECT_FALSE(LoadSettings("/nonexistent/settings.json", nullptr, settings, error));
    EXPECT_NE(error.find("/nonexistent/settings.json"), std::string::npos);
}

} // namespace
} // namespace octo
