#include "platform/store/SharedText.h"

namespace octo {

const std::string& SharedText::Get() const {
    if (_later)
        std::call_once(_made, [this] {
            _text = _make();
            _make = nullptr; // what it was made from need not live on
        });
    return _text;
}

} // namespace octo
