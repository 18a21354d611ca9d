#pragma once
// Writes described records as compact JSON text: members in description order,
// no white space between tokens.
#include <string>

#include "platform/json/Archive.h"

namespace octo {

class JsonWriter final : public Archive {
public:
    // Appends to `out`, which the caller may reuse across writes to keep its capacity.
    explicit JsonWriter(std::string& out) : _out(out) {}
    bool IsReading() const override { return false; }

    template <Describable T> void WriteRoot(T& record) {
        _out += '{';
        Describe(*this, record);
        _out += '}';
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
    // The separator and, inside an object, the member's key.
    void Key(const char* name);
    std::string& _out;
};

} // namespace octo
