/*
 * Runs the frame loop and carries calls between the program and the web page, with a plain variant
 * for other platforms. In the browser, RunFrames stores its callbacks and hands OneFrame to the
 * browser's loop, which goes on until the frame callback returns false. The page calls in through
 * the exported C functions, which use whatever handlers were registered before and cope with there
 * being none. Elsewhere RunFrames loops in place and the other hooks do nothing.
 */
#include "platform/web/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <utility>

namespace octo::web {

#ifdef __EMSCRIPTEN__

namespace {

// Kept in static storage because the browser loop takes a plain function pointer, so OneFrame has
// no argument to receive its callbacks through.
struct Frames {
    std::function<bool()> frame;
    std::function<void()> finished;
};

Frames& TheFrames() {
    static Frames frames;
    return frames;
}

std::function<void()>& HiddenHandler() {
    static std::function<void()> handler;
    return handler;
}

std::function<bool(const std::string&, float&, float&)>& Locator() {
    static std::function<bool(const std::string&, float&, float&)> locate;
    return locate;
}

std::function<std::string()>& UiDescriber() {
    static std::function<std::string()> describe;
    return describe;
}

void OneFrame() {
    Frames& f = TheFrames();
    static bool shown = false;
    const bool more = f.frame && f.frame();
    // The exchange yields the old flag, so only the first frame reports, after its callback has
    // run and even if it is also the last.
    if (!std::exchange(shown, true)) FirstFrameShown();
    if (more) return;
    emscripten_cancel_main_loop();
    f.frame = nullptr;
    // Moved into a local first, so the stored slot is already empty while the callback runs.
    if (auto finished = std::exchange(f.finished, nullptr)) finished();
    EM_ASM({
        if (Module.octolineEnded) Module.octolineEnded();
    });
}

} // namespace

void RunFrames(std::function<bool()> frame, std::function<void()> finished) {
    TheFrames() = {std::move(frame), std::move(finished)};
    // Paced by the display (requestAnimationFrame); the caller's stack is
    // kept, its code after this call never runs.
    emscripten_set_main_loop(OneFrame, 0, 1);
}

void PersistStore() {
    EM_ASM({
        if (Module.octolinePersist) Module.octolinePersist();
    });
}

void OnPageHidden(std::function<void()> hidden) {
    HiddenHandler() = std::move(hidden);
}

void OnLocate(std::function<bool(const std::string& point, float& x, float& y)> locate) {
    Locator() = std::move(locate);
}

void OnDescribeUi(std::function<std::string()> describe) {
    UiDescriber() = std::move(describe);
}

void FirstFrameShown() {
    EM_ASM({
        if (Module.octolineFirstFrame) Module.octolineFirstFrame();
    });
}

#else

// Blocks until frame returns false, then returns to the caller, unlike the browser variant. Both
// functions must be set, as they are called unchecked.
void RunFrames(std::function<bool()> frame, std::function<void()> finished) {
    while (frame()) {
    }
    finished();
}
void PersistStore() {}
void OnPageHidden(std::function<void()>) {}
void FirstFrameShown() {}
void OnLocate(std::function<bool(const std::string&, float&, float&)>) {}
void OnDescribeUi(std::function<std::string()>) {}

#endif

} // namespace octo::web

#ifdef __EMSCRIPTEN__
// Called by the page (see web/shell.html).
extern "C" EMSCRIPTEN_KEEPALIVE void octoline_page_hidden() {
    if (auto& handler = octo::web::HiddenHandler(); handler) handler();
}

// "x,y" in the canvas's pixels, or "" when the point is not there.
extern "C" EMSCRIPTEN_KEEPALIVE const char* octoline_locate(const char* point) {
    // Static so that the returned pointer outlives the call; the next call overwrites the text.
    static std::string answer;
    answer.clear();
    float x = 0, y = 0;
    if (auto& locate = octo::web::Locator(); locate && locate(point, x, y))
        answer = std::to_string(x) + "," + std::to_string(y);
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* octoline_describe_ui() {
    static std::string answer;
    auto& describe = octo::web::UiDescriber();
    answer = describe ? describe() : std::string("{}");
    return answer.c_str();
}
#endif
