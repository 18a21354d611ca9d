#pragma once
// What the game needs from the page it runs in, when it runs in a browser:
// the page drives the frames, keeps the store's files in IndexedDB, and says
// when it is hidden. Natively none of this exists: InBrowser() is false and
// the calls do nothing.
#include <functional>
#include <string>

namespace octo::web {

constexpr bool InBrowser() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

// Where the page mounts the IndexedDB-backed folder the store lives in.
constexpr const char* kStoreFolder = "/octoline";

// Hands the frames to the browser: `frame` runs once per display refresh
// until it returns false; then `finished` runs once. Returns at once (the
// caller's stack stays, so what it owns lives on).
void RunFrames(std::function<bool()> frame, std::function<void()> finished);

// Copies the store's folder to IndexedDB soon (after a commit).
void PersistStore();

// `hidden` runs when the page is hidden or left (the page calls in from
// visibilitychange and pagehide, when frames may never run again).
void OnPageHidden(std::function<void()> hidden);

// Tells the page that the first frame is on the screen.
void FirstFrameShown();

// Answers the page's "where is this?" (a point as a gesture script names it:
// {"ui": "Madrid"}, {"station": 0}, {"link": [0, 0]}) with screen pixels, so
// that a test can touch what a player would. Nothing when it is not there.
void OnLocate(std::function<bool(const std::string& point, float& x, float& y)> locate);

// Answers the page's "what does the interface show?" with a JSON text (the
// touch targets and text sizes, in screen pixels), for the same test.
void OnDescribeUi(std::function<std::string()> describe);

} // namespace octo::web
