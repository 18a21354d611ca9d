#pragma once
// A stored text, kept once and shared: the in-memory view, the batches on
// their way and the disk writer all hold the same characters, so a saved game
// of a hundred kilobytes is not copied on its way to disk. Internal to the
// store; game code sees only KeyValueStore.
//
// A text may be given as the function that makes it: it is made the first
// time anything reads it (the disk writer, off the frame, or a read in this
// process, whichever comes first), once, and never changes after.
#include <functional>
#include <mutex>
#include <string>

namespace octo {

class SharedText {
public:
    explicit SharedText(std::string text) : _text(std::move(text)) {}
    explicit SharedText(std::function<std::string()> make) : _later(true), _make(std::move(make)) {}
    SharedText(const SharedText&) = delete;
    SharedText& operator=(const SharedText&) = delete;

    // The text; the first call of a text given later makes it, and a call on
    // another thread meanwhile waits for it.
    const std::string& Get() const;

private:
    const bool _later = false;
    mutable std::once_flag _made;
    mutable std::function<std::string()> _make; // let go once made
    mutable std::string _text;
};

} // namespace octo
