#pragma once
// Record <-> JSON text for any type with a Describe function (see Archive.h).
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"

namespace octo {

struct JsonReadResult {
    bool ok = true;
    std::string error;                 // why nothing was read; empty when ok
    std::vector<std::string> warnings; // members skipped for their value's kind
    // Members absent or null in the text, left at their defaults: the first
    // few by path, and how many in all.
    std::vector<std::string> defaulted;
    size_t defaultedCount = 0;
    explicit operator bool() const { return ok; }
};

template <Describable T> std::string ToJson(const T& record) {
    std::string out;
    JsonWriter writer(out);
    // Describe takes the record mutably because reading shares it; writing does not modify it.
    writer.WriteRoot(const_cast<T&>(record));
    return out;
}

// Fills `record` from `text`. On failure `record` is left untouched; on success
// members absent from the text keep the values `record` had.
template <Describable T> JsonReadResult FromJson(std::string_view text, T& record) {
    JsonReader reader(text);
    if (!reader.Ok()) return {false, reader.Error(), {}, {}, 0};
    reader.ReadRoot(record);
    return {true, {}, reader.Warnings(), reader.Defaulted(), reader.DefaultedCount()};
}

} // namespace octo
