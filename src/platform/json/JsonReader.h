#pragma once
// Reads described records from JSON text. Parsing happens once, in the
// constructor; a text that is not JSON, or whose top level is not an object,
// leaves the reader failed with a message and reads nothing. Members absent
// from the text keep their values, members no record describes are ignored,
// and a member holding the wrong kind of value keeps its value and adds a
// warning naming it. Never throws.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Archive.h"

namespace octo {

class JsonReader final : public Archive {
public:
    explicit JsonReader(std::string_view text);
    ~JsonReader() override;
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    bool IsReading() const override { return true; }
    bool Ok() const { return _error.empty(); }
    // Why the text could not be read; empty when it could.
    const std::string& Error() const { return _error; }
    // Members skipped for holding the wrong kind of value, by path ("stations[2].stationTimer").
    const std::vector<std::string>& Warnings() const { return _warnings; }
    // Members absent from the text or null there, which kept their default
    // values, by path ("lines[0].stations"): the first kMaxDefaultedNamed of
    // them, and how many there were in all.
    static constexpr size_t kMaxDefaultedNamed = 10;
    const std::vector<std::string>& Defaulted() const { return _defaulted; }
    size_t DefaultedCount() const { return _defaultedCount; }

    template <Describable T> void ReadRoot(T& record) {
        if (Ok()) Describe(*this, record);
    }

protected:
    void Int64(const char* name, int64_t& value, int64_t min, int64_t max) override;
    void Float(const char* name, float& value) override;
    void Bool(const char* name, bool& value) override;
    void String(const char* name, std::string& value) override;
    bool BeginObject(const char* name) override;
    void EndObject() override;
    std::optional<size_t> BeginArray(const char* name, size_t size) override;
    void EndArray() override;
    void MayBeAbsent() override { _mayBeAbsent = true; }

private:
    struct Document;
    struct Frame;
    // The member `name` of the current object, or the next element of the
    // current array when `name` is null; null when there is none.
    const void* Next(const char* name, size_t* elementIndex);
    void Warn(const char* name, size_t elementIndex, const char* wanted);
    void Default(const char* name, size_t elementIndex);
    std::string PathOf(const char* name, size_t elementIndex) const;

    std::unique_ptr<Document> _document;
    std::vector<Frame> _frames;
    std::string _error;
    std::vector<std::string> _warnings;
    std::vector<std::string> _defaulted;
    size_t _defaultedCount = 0;
    bool _mayBeAbsent = false; // the next member looked up is an optional one
};

} // namespace octo
