#pragma once
// Two-way description of plain records for the JSON text of saves. A record
// lists its members once, in a free function found by argument-dependent lookup:
//
//     void Describe(Archive& a, ClockState& s) {
//         a.Field("isDay", s.isDay);
//         a.Field("cycles", s.cycles);
//     }
//
// The same function writes (JsonWriter) and reads (JsonReader), so member names
// and order cannot drift between the two directions. Members are written in the
// order they are described. A reader leaves a member at its current value when
// the text lacks it or holds the wrong kind of value.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace octo {

class Archive;

template <typename T>
concept Describable = requires(Archive& a, T& record) {
    Describe(a, record);
};

class Archive {
public:
    virtual ~Archive() = default;
    virtual bool IsReading() const = 0;

    void Field(const char* name, int32_t& value) { Integer(name, value); }
    void Field(const char* name, int64_t& value) { Integer(name, value); }
    void Field(const char* name, float& value) { Float(name, value); }
    void Field(const char* name, bool& value) { Bool(name, value); }
    void Field(const char* name, std::string& value) { String(name, value); }

    // Enumerations travel as their integer values.
    template <typename E>
    requires std::is_enum_v<E>
    void Field(const char* name, E& value) {
        auto raw = static_cast<std::underlying_type_t<E>>(value);
        Integer(name, raw);
        if (IsReading()) value = static_cast<E>(raw);
    }

    template <Describable T> void Field(const char* name, T& record) {
        if (!BeginObject(name)) return;
        Describe(*this, record);
        EndObject();
    }

    // A record that may be absent: written as a record of defaults when empty;
    // read into a fresh record only when the text holds one.
    template <Describable T> void Field(const char* name, std::optional<T>& record) {
        if (IsReading()) {
            if (!BeginObject(name)) return;
            if (!record) record.emplace();
            Describe(*this, *record);
            EndObject();
        } else if (record) {
            Field(name, *record);
        } else {
            T defaults{};
            Field(name, defaults);
        }
    }

    // Reading replaces the whole list; an element of the wrong kind stays at
    // its default value.
    template <typename T> void Field(const char* name, std::vector<T>& items) {
        std::optional<size_t> count = BeginArray(name, items.size());
        if (!count) return;
        if (IsReading()) items.assign(*count, T{});
        for (T& item : items)
            Field(nullptr, item);
        EndArray();
    }

    // A member that older saves lack: not written while it holds `absent`, so
    // a game that never uses it saves the same text as before; a text
    // without it leaves the value as it is.
    void Optional(const char* name, int32_t& value, int32_t absent) {
        if (!IsReading() && value == absent) return;
        MayBeAbsent();
        Field(name, value);
    }
    template <typename T> void Optional(const char* name, std::vector<T>& items) {
        if (!IsReading() && items.empty()) return;
        MayBeAbsent();
        Field(name, items);
    }

protected:
    // The next member looked up may be absent from a whole text: a reader
    // does not count it among the members left at their defaults.
    virtual void MayBeAbsent() {}
    // A null name stands for the next element of the array being visited.
    virtual void Int64(const char* name, int64_t& value, int64_t min, int64_t max) = 0;
    virtual void Float(const char* name, float& value) = 0;
    virtual void Bool(const char* name, bool& value) = 0;
    virtual void String(const char* name, std::string& value) = 0;
    // False when reading and the member is absent or not an object.
    virtual bool BeginObject(const char* name) = 0;
    virtual void EndObject() = 0;
    // The number of elements to visit: `size` when writing; the text's count
    // when reading, or none when the member is absent or not an array.
    virtual std::optional<size_t> BeginArray(const char* name, size_t size) = 0;
    virtual void EndArray() = 0;

private:
    template <typename I> void Integer(const char* name, I& value) {
        int64_t wide = static_cast<int64_t>(value);
        Int64(name, wide, std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
        // Writers never store: a const record may be written.
        if (IsReading()) value = static_cast<I>(wide);
    }
};

} // namespace octo
