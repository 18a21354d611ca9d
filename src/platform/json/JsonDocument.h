#pragma once
// Parsing a hand-written JSON file (a gesture script, a level, the settings)
// into a document, never throwing: a syntax error gives its byte offset, and
// a number beyond any double (1e400) names the member that holds it
// ("gestures[0].at"). Only the readers of such files include this header.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace octo {

// Parses `text` into `out`. On failure returns false with `error` set to one
// line without the file name: "not valid JSON (at byte 12: ...)" or
// "gestures[0].at: number out of range".
bool ParseJsonDocument(std::string_view text, nlohmann::json& out, std::string& error,
                       bool ignoreComments = false);

} // namespace octo
