/*
 * A display without a window: it reports a size and a pixel ratio, ignores polling and rendering,
 * and refuses screenshots with a reason. The base class's default wait lives here too, a plain
 * sleep.
 */
#include "platform/render/Display.h"

#include <chrono>
#include <thread>

namespace octo {

// Zero or negative seconds return at once.
void Display::WaitForInput(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

namespace {

class HeadlessDisplay final : public Display {
public:
    // A ratio of zero, below zero or not a number becomes 1.
    HeadlessDisplay(int w, int h, float pixelsPerPoint)
        : _size{static_cast<float>(w), static_cast<float>(h)},
          _pixelsPerPoint(pixelsPerPoint > 0 ? pixelsPerPoint : 1) {}
    bool IsHeadless() const override { return true; }
    Vec2 Size() const override { return _size; }
    float PixelsPerPoint() const override { return _pixelsPerPoint; }
    // With no window to scale into, the new size simply replaces the reported one.
    void FixSize(Vec2 size) override { _size = size; }
    void Poll(std::vector<PointerSample>&, bool&) override {}
    void Render(Scene&) override {}
    bool SaveScreenshot(const std::string&, std::string& error) override {
        error = "screenshots need a window (run without --headless)";
        return false;
    }

private:
    Vec2 _size;
    float _pixelsPerPoint;
};

} // namespace

std::unique_ptr<Display> CreateHeadlessDisplay(int width, int height, float pixelsPerPoint) {
    return std::make_unique<HeadlessDisplay>(width, height, pixelsPerPoint);
}

} // namespace octo
