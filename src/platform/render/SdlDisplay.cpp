/*
 * Shows scenes through SDL, either in a window or on a surface in memory. Both displays turn the
 * scene into a draw list, hand it to a painter and can read the pixels back into a PNG. The window
 * display also hashes each list, skips a frame that matches the one on screen, and may copy the
 * part under a veil from a texture. Its Poll turns SDL events into pointer samples and queued
 * window events, and marks the screen as stale when its contents may be lost. The factories at the
 * end return a display only once its Open has succeeded.
 */
#include "platform/render/SdlDisplay.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <optional>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/DrawListHash.h"
#include "platform/render/KeptLayer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SdlPainter.h"
#include "platform/render/SpriteLibrary.h"

namespace octo {
namespace {

// A texture the window draws into and then copies to the screen: the kept
// frame of a run that takes screenshots, the kept layer under a dialog.
struct TargetTexture {
    // No destructor frees this: the owner calls Drop while the renderer still exists, because
    // destroying an SDL renderer frees its textures as well.
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;

    // Sized w x h, made anew when it was not; false when the renderer cannot
    // draw into textures.
    bool Fit(SDL_Renderer* renderer, int w, int h) {
        // An unchanged size keeps the texture together with its contents, which is what lets a
        // layer drawn in one frame be copied in later ones.
        if (texture && w == width && h == height) return true;
        Drop();
        if (!SDL_RenderTargetSupported(renderer)) return false;
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        width = w;
        height = h;
        // After a failure the size is already recorded but texture is null, so the next Fit does
        // not take the early return and tries again.
        return texture != nullptr;
    }
    void Drop() {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
    }
};

// What the window and the offscreen canvas share: the sprites, the painter and
// the frame's draw list.
class SdlDisplayBase : public Display {
public:
    bool RegisterSprite(const std::string& name, SpriteShape shape) override {
        return _sprites.Register(name, std::move(shape));
    }

protected:
    bool StartTtf(std::string& error) {
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf failed to start: ") + TTF_GetError();
            return false;
        }
        _ttf = true;
        return true;
    }
    void StartPainter(SDL_Renderer* renderer) {
        // Sprites are rasterised when first drawn, at the size drawn: start-up
        // pays only for what the first frame shows.
        _painter = std::make_unique<SdlPainter>(renderer, _sprites);
    }
    void DrawScene(Scene& scene) {
        BuildDrawList(scene, Size(), _sprites, _list);
        PaintList();
    }
    void PaintList() {
        _painter->Draw(_list);
        _painter->EndFrame();
    }
    void StopTtf() {
        // _painter is a base member and would otherwise outlive the derived destructor's body, in
        // which the renderer is destroyed. That is why both displays call StopTtf before they
        // release their renderer.
        _painter.reset(); // fonts close before the library stops
        if (_ttf) TTF_Quit();
        _ttf = false;
    }
    // Reads from whichever target the renderer has set at the moment, so the caller selects the
    // right one first; w and h must fit that target.
    static bool SaveFrom(SDL_Renderer* renderer, int w, int h, const std::string& path, std::string& error) {
        if (w <= 0 || h <= 0) {
            error = "nothing drawn yet";
            return false;
        }
        // The cast comes first so that the whole product is computed in size_t rather than int.
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
            error = std::string("cannot read the frame back: ") + SDL_GetError();
            return false;
        }
        // RGBA32 means the bytes lie in the order R, G, B, A on any machine, so alpha sits at
        // offsets 3, 7, 11 and so on.
        for (size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255; // screenshots are opaque
        return WritePng(path, w, h, pixels.data(), error);
    }

    SpriteLibrary _sprites;
    std::unique_ptr<SdlPainter> _painter;
    DrawList _list;
    bool _ttf = false;
};

class SdlWindowDisplay final : public SdlDisplayBase {
public:
    // Releases things before what they depend on: textures, painter and fonts, then the renderer,
    // the window and the video subsystem. The tests let it run after an Open that stopped halfway.
    ~SdlWindowDisplay() override {
        if (_hand) SDL_FreeCursor(_hand);
        _frame.Drop();
        _layerTexture.Drop();
        StopTtf();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
        if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const DisplayConfig& config, std::string& error) {
        _keepFrames = config.keepFrames;
        // SDL reads these hints when it creates a texture or a renderer, so they are set before
        // either exists.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
        // Touches arrive as finger events only, and the mouse only as mouse
        // events: neither is copied into the other (copies that still come
        // are dropped in Poll).
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video failed to start: ") + SDL_GetError();
            return false;
        }
        // From here on the destructor undoes each step that succeeded, so the failures below
        // simply return.
        _video = true;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        _window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config.width, config.height, flags);
        if (!_window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        // The index -1 takes the first driver that supports the flags. Where no accelerated one
        // can be had, the software renderer takes over.
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (!_renderer) {
            error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        // After the renderer: creating one may recreate the window, which
        // drops its size hints.
        SDL_SetWindowMinimumSize(_window, config.minWidth, config.minHeight);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        if (!StartTtf(error)) return false;
        StartPainter(_renderer);
        return true;
    }

    bool IsHeadless() const override { return false; }

    // Measured in pixels, not window points: a window 800 points wide on a display with scale 2
    // reports 1600. A fixed size replaces the measurement altogether.
    Vec2 Size() const override {
        if (_fixedSize) return *_fixedSize;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    float PixelsPerPoint() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(_window, &w, &h);
        // A drawable 1600 pixels wide in a window of 800 points gives 2. With a fixed size the
        // answer is 1, and a width of 0 must not reach the division.
        if (_fixedSize || w <= 0) return 1;
        return Size().x / static_cast<float>(w);
    }

    void FixSize(Vec2 size) override {
        _fixedSize = size;
        SDL_RenderSetLogicalSize(_renderer, static_cast<int>(size.x), static_cast<int>(size.y));
    }

    // Empties SDL's queue. Pointer samples go straight to the caller, while keys and window events
    // wait in _windowEvents for TakeWindowEvents. quitRequested is only ever set here, so clearing
    // it is up to the caller.
    void Poll(std::vector<PointerSample>& pointer, bool& quitRequested) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                quitRequested = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                pointer.push_back(
                    {e.type == SDL_MOUSEBUTTONDOWN ? PointerSample::Phase::Down : PointerSample::Phase::Up,
                     WindowToDrawable(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                pointer.push_back({PointerSample::Phase::Move, WindowToDrawable(e.motion.x, e.motion.y)});
                break;
            case SDL_FINGERDOWN:
                if (_finger) break; // only the first finger draws
                _finger = true;
                // A second finger landing meanwhile never gets its id stored, so its moves and its
                // lift fail the id tests below. Once the first finger lifts, the next one to land
                // takes over.
                _fingerId = e.tfinger.fingerId;
                pointer.push_back({PointerSample::Phase::Down, FingerToDrawable(e.tfinger.x, e.tfinger.y)});
                break;
            case SDL_FINGERMOTION:
                if (_finger && e.tfinger.fingerId == _fingerId)
                    pointer.push_back(
                        {PointerSample::Phase::Move, FingerToDrawable(e.tfinger.x, e.tfinger.y)});
                break;
            case SDL_FINGERUP:
                if (_finger && e.tfinger.fingerId == _fingerId) {
                    _finger = false;
                    pointer.push_back({PointerSample::Phase::Up, FingerToDrawable(e.tfinger.x, e.tfinger.y)});
                }
                break;
            case SDL_KEYDOWN:
                // A key held down sends repeated events; only the press itself is passed on, so
                // holding F11 yields one event.
                if (!e.key.repeat) KeyDown(e.key.keysym.sym);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // What the textures drawn into held is gone.
                _layer.Forget();
                // Without this an unchanged scene would hash the same as before, and Render would
                // return without repainting.
                _onScreen = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    _windowEvents.push_back({WindowEvent::Kind::FocusLost});
                else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    _windowEvents.push_back({WindowEvent::Kind::Minimized});
#ifdef __EMSCRIPTEN__
                // A hidden page (another tab, the phone's home screen) is a
                // window put away.
                else if (e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    _windowEvents.push_back({WindowEvent::Kind::Minimized});
#endif
                // Sizes are read every frame; what the window shows may
                // have been lost, so the next frame is drawn whatever it holds.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    _onScreen = false;
                break;
            default:
                break;
            }
        }
    }

    void QueueWindowEvent(const WindowEvent& event) override {
        _windowEvents.push_back(event);
    }

    // Appends, so events already in out stay, and clears the queue so that each event is handed
    // over once.
    void TakeWindowEvents(std::vector<WindowEvent>& out) override {
        out.insert(out.end(), _windowEvents.begin(), _windowEvents.end());
        _windowEvents.clear();
    }

    void SetCursor(Cursor cursor) override {
        if (cursor == _cursor) return;
        _cursor = cursor;
        // The hand is created at its first use and then reused until the destructor frees it. If
        // SDL cannot create it, the default cursor is shown instead.
        if (cursor == Cursor::Hand && !_hand) _hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        if (cursor == Cursor::Hand && _hand)
            SDL_SetCursor(_hand);
        else
            SDL_SetCursor(SDL_GetDefaultCursor());
    }

    void ToggleFullscreen() override {
        // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so the test
        // holds for either kind of full screen.
        const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // Builds and hashes the list, leaves early if nothing changed, fills the layer texture when
    // the plan asks for it, then composes the frame and presents it. The window must be the render
    // target again at the end.
    void Render(Scene& scene) override {
        Vec2 size = Size();
        int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        // Only a run that takes screenshots draws into a texture first, so
        // that a finished frame can be read back after it was presented;
        // otherwise the frame goes straight to the window.
        if (_keepFrames) _frame.Fit(_renderer, w, h);
        // A frame that would look exactly like the one on screen is neither
        // drawn nor presented. Runs that keep frames for a screenshot draw all.
        BuildDrawList(scene, size, _sprites, _list);
        const uint64_t look = HashDrawList(_list, size);
        _unchanged = _onScreen && look == _shownLook && !_keepFrames;
        // Leaving before Plan is called means that KeptLayer compares drawn frames only. With a
        // still dialog the first frame gets None, the skipped ones are not counted, and the next
        // change above the veil gets Keep.
        if (_unchanged) return;
        _shownLook = look;
        _onScreen = true;
        // Under a dialog's veil the paused map is copied from its texture
        // while it stays the same; only where drawing units are pixels, so
        // that the copy lands texel on pixel.
        LayerPlan plan;
        if (_fixedSize)
            _layer.Forget();
        else
            plan = _layer.Plan(_list, size);
        if (plan.use == LayerPlan::Use::Keep) {
            if (_layerTexture.Fit(_renderer, w, h)) {
                // The copy has to replace what the target held. Blending would let alpha left in
                // the texture mix old pixels into the layer, and smoothing is pointless at one
                // texel per pixel.
                SDL_SetTextureBlendMode(_layerTexture.texture, SDL_BLENDMODE_NONE);
                SDL_SetTextureScaleMode(_layerTexture.texture, SDL_ScaleModeNearest);
                SDL_SetRenderTarget(_renderer, _layerTexture.texture);
                // With an end of 40 in a list of 55 commands, the texture takes commands 0 to 39,
                // and the later call draws 40 to 54 over the copy.
                _painter->Draw(_list, 0, plan.end, true);
            } else {
                // Plan has already marked the layer as kept. Unless that is undone, the next equal
                // frame would be told to copy a texture that does not exist.
                _layer.Forget();
                plan.use = LayerPlan::Use::None;
            }
        }
        // Whenever the plan is None, KeptLayer holds nothing as kept, so a Keep must come before
        // the next Copy and will make the texture again through Fit.
        if (plan.use == LayerPlan::Use::None) _layerTexture.Drop();
        // After Keep the target is still the layer texture, so it is switched even when no frame
        // is kept; the null texture then selects the window.
        if (_frame.texture || plan.use == LayerPlan::Use::Keep)
            SDL_SetRenderTarget(_renderer, _frame.texture);
        if (plan.use == LayerPlan::Use::None) {
            _painter->Draw(_list);
        } else {
            SDL_RenderCopy(_renderer, _layerTexture.texture, nullptr, nullptr);
            _painter->Draw(_list, plan.end, _list.commands.size(), false);
        }
        // Called once per frame, after the last Draw, even when the list was painted in two parts.
        _painter->EndFrame();
        if (_frame.texture) {
            SDL_SetRenderTarget(_renderer, nullptr);
            SDL_RenderCopy(_renderer, _frame.texture, nullptr, nullptr);
        }
        SDL_RenderPresent(_renderer);
    }

    bool LastFrameUnchanged() const override {
        return _unchanged;
    }
    // True before the first Render and again after Poll has seen an event that may have cost the
    // window its contents.
    bool NeedsFrame() const override {
        return !_onScreen;
    }
    void WaitForInput(double seconds) override {
        const int ms = static_cast<int>(seconds * 1000);
        // A null event leaves what arrived in the queue for Poll to read. Waits under a
        // millisecond are cut to 0 and skipped: 0.0005 seconds gives 0.
        if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    }

    bool SaveScreenshot(const std::string& path, std::string& error) override {
        if (!_frame.texture) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(_renderer, &w, &h);
            return SaveFrom(_renderer, w, h, path, error);
        }
        SDL_SetRenderTarget(_renderer, _frame.texture);
        bool ok = SaveFrom(_renderer, _frame.width, _frame.height, path, error);
        // Put back whether or not the read worked, because Render starts with the window as its
        // target.
        SDL_SetRenderTarget(_renderer, nullptr);
        return ok;
    }

private:
    // Keys without a case are dropped. Digits from the main row and the keypad merge, and the
    // system's back key acts as Escape. The codes are symbols, so M follows the keyboard layout,
    // not the key's position.
    void KeyDown(SDL_Keycode key) {
        auto push = [this](Key k) { _windowEvents.push_back({WindowEvent::Kind::KeyDown, k}); };
        switch (key) {
        case SDLK_SPACE:
            push(Key::Space);
            break;
        case SDLK_1:
        case SDLK_KP_1:
            push(Key::Digit1);
            break;
        case SDLK_2:
        case SDLK_KP_2:
            push(Key::Digit2);
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            push(Key::Escape);
            break;
        case SDLK_F11:
            push(Key::F11);
            break;
        case SDLK_m:
            push(Key::M);
            break;
        default:
            break;
        }
    }

    Vec2 WindowToDrawable(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(_window, &ww, &wh);
        Vec2 d = Size();
        // Scales window points to pixels: x = 100 in a window 800 wide with a drawable of 1600
        // gives 200. The lower bound of 1 prevents a division by zero.
        return {x * d.x / std::max(ww, 1), y * d.y / std::max(wh, 1)};
    }
    // SDL reports fingers as fractions of the window, so 0.25 across a drawable 1600 wide is 400.
    Vec2 FingerToDrawable(float x, float y) const {
        Vec2 d = Size();
        return {x * d.x, y * d.y};
    }

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Cursor* _hand = nullptr;
    Cursor _cursor = Cursor::Arrow;
    TargetTexture _frame; // with keepFrames
    bool _keepFrames = false;
    KeptLayer _layer; // what lies under a dialog's veil
    TargetTexture _layerTexture;
    bool _onScreen = false;  // the window shows the frame whose look is _shownLook
    bool _unchanged = false; // the last Render drew nothing
    uint64_t _shownLook = 0;
    bool _video = false;
    bool _finger = false;
    // Read only while _finger is set, so the initial 0 is never compared with a real finger's id.
    SDL_FingerID _fingerId = 0;
    std::vector<WindowEvent> _windowEvents;
    // While set, Size returns this instead of the renderer's output size, and no layer is kept.
    std::optional<Vec2> _fixedSize;
};

// Paints with SDL's software renderer into a surface it owns. Every Render draws the whole list,
// without the hashing, skipping or kept layer of the window display.
class SdlOffscreenDisplay final : public SdlDisplayBase {
public:
    ~SdlOffscreenDisplay() override {
        StopTtf();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        // Freed after the renderer, which draws into it.
        if (_surface) SDL_FreeSurface(_surface);
    }

    bool Open(int width, int height, std::string& error) {
        if (width <= 0 || height <= 0) {
            error = "offscreen display size must be positive, got " + std::to_string(width) + "x" +
                    std::to_string(height);
            return false;
        }
        _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!_surface) {
            error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        if (!_renderer) {
            error = std::string("cannot create a software renderer: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        if (!StartTtf(error)) return false;
        StartPainter(_renderer);
        return true;
    }

    bool IsHeadless() const override { return true; }
    // Reads the surface directly, so it may be called only after Open has created one.
    Vec2 Size() const override { return {static_cast<float>(_surface->w), static_cast<float>(_surface->h)}; }
    void Poll(std::vector<PointerSample>&, bool&) override {}
    void Render(Scene& scene) override {
        DrawScene(scene);
        SDL_RenderPresent(_renderer);
    }
    bool SaveScreenshot(const std::string& path, std::string& error) override {
        return SaveFrom(_renderer, _surface->w, _surface->h, path, error);
    }

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

} // namespace

std::unique_ptr<Display> CreateSdlDisplay(const DisplayConfig& config, std::string& error) {
    auto display = std::make_unique<SdlWindowDisplay>();
    // On failure the half-opened display is destroyed on return, its destructor releases whatever
    // Open had acquired, and error tells the caller why.
    if (!display->Open(config, error)) return nullptr;
    return display;
}

std::unique_ptr<Display> CreateOffscreenSdlDisplay(int width, int height, std::string& error) {
    auto display = std::make_unique<SdlOffscreenDisplay>();
    if (!display->Open(width, height, error)) return nullptr;
    return display;
}

} // namespace octo
