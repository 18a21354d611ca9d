#pragma once
// A component that implements every pointer handler and writes each event
// it hears to a shared log as "event:object", for exact sequence checks.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/PointerHandlers.h"

namespace octo::testing {

class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& log) : _log(&log) {}
    // Runs after each logged event, with the event's name.
    std::function<void(const std::string&, PointerEvent&)> onEvent;

    void OnPointerDown(PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(PointerEvent& e) override { Note("click", e); }
    void OnPointerEnter(PointerEvent& e) override { Note("enter", e); }
    void OnPointerExit(PointerEvent& e) override { Note("exit", e); }
    void OnBeginDrag(PointerEvent& e) override { Note("begin", e); }
    void OnDrag(PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(PointerEvent& e) override { Note("end", e); }
    void OnDrop(PointerEvent& e) override { Note("drop", e); }

private:
    void Note(const std::string& what, PointerEvent& e) {
        _log->push_back(what + ":" + GetObject().Name());
        if (onEvent) onEvent(what, e);
    }
    std::vector<std::string>* _log;
};

// Only a click handler: a button.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    explicit ClickOnly(std::vector<std::string>& log) : _log(&log) {}
    void OnPointerClick(PointerEvent&) override { _log->push_back("click:" + GetObject().Name()); }

private:
    std::vector<std::string>* _log;
};

} // namespace octo::testing
