#pragma once
// Writes described records as compact JSON text: members in description order,
// no white space between tokens.
#include <string>

#include "platform/json/Archive.h"

namespace octo {

class JsonWriter final : public Archive {
public:
    // Appends to `out`, which the caller may reuse across writes to keep its
    // capacity. The text is in `out` once WriteRoot returns.
    explicit JsonWriter(std::string& out) : _out(out) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;
    bool IsReading() const override { return false; }

    template <Describable T> void WriteRoot(T& record) {
        Open();
        *_cursor++ = '{';
        Describe(*this, record);
        Room(1);
        *_cursor++ = '}';
        Close();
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

private:
    // The text is written straight into `_out`'s characters through a cursor,
    // so that a token costs no more than its bytes; Open makes room, Room
    // grows it, Close cuts `_out` to what was written.
    void Open();
    void Room(size_t bytes) {
        if (static_cast<size_t>(_end - _cursor) < bytes) Grow(bytes);
    }
    void Grow(size_t bytes);
    void Close();
    // The separator and, inside an object, the member's key; leaves room for
    // a number after it.
    void Key(const char* name);

    std::string& _out;
    char* _cursor = nullptr;
    char* _end = nullptr;
    bool _afterValue = false; // a value precedes in the current container: a comma is due
};

} // namespace octo
