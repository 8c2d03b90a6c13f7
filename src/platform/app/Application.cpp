#include "platform/app/Application.h"

#include <SDL.h>

#include <csignal>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <thread>

#include "platform/app/Window.h"
#include "platform/assets/WorkerQueue.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/PointerSpace.h"
#include "platform/io/File.h"
#include "platform/io/Png.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Graphics.h"
#include "platform/video/VideoPlayer.h"

namespace platform {
namespace {

Application* gCurrent = nullptr;

// The signal that asked the program to stop (0: none). The handler only stores it; the frame
// loop reads it between frames.
volatile std::sig_atomic_t gStopSignal = 0;

// What the handlers replaced, put back when the application ends.
struct sigaction gPreviousSigint {};
struct sigaction gPreviousSigterm {};

extern "C" void OnStopSignal(int signal) { gStopSignal = signal; }

// Large blocks (decoded pictures and sounds, file reads) come from the system one by one and go
// back to it when freed. glibc otherwise raises its threshold each time such a block is freed,
// after which the next ones are cut from the heap and their pages stay with the process long
// after they are freed: after 35 seconds of the demo story, whose portraits and backgrounds are
// decoded as they appear, 20 MiB more. Nothing this large is allocated in the frame loop, so the
// system calls cost nothing there.
void ReturnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    constexpr int kLargeBlock = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        default: return "a signal";
    }
}

Key KeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (sc - SDL_SCANCODE_1));
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    }
    switch (sc) {
        case SDL_SCANCODE_0: return Key::Alpha0;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

// SDL names controller buttons by position on an Xbox-style pad; the game numbers them by the
// positions of a Japanese-layout pad (confirm on the right, cancel at the bottom).
int PadButton(uint8_t b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return 0;  // bottom
        case SDL_CONTROLLER_BUTTON_B: return 1;  // right
        case SDL_CONTROLLER_BUTTON_X: return 2;  // left
        case SDL_CONTROLLER_BUTTON_Y: return 3;  // top
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        default: return -1;
    }
}

}  // namespace

Application::Application(Options options) : options_(std::move(options)) {
    previous_ = gCurrent;
    gCurrent = this;
}

Application::~Application() {
    if (signalsInstalled_) {
        sigaction(SIGINT, &gPreviousSigint, nullptr);
        sigaction(SIGTERM, &gPreviousSigterm, nullptr);
    }
    world_.reset();  // components release their GL and audio resources while SDL is still up
    mixer_.reset();
    if (window_) {
        // The context goes with the window: nothing may draw through its device afterwards.
        Graphics::SkipRepeatedFrames(false);
        Graphics::UseNullDevice();
    }
    if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    window_.reset();
    if (sdlStarted_) SDL_Quit();
    gCurrent = previous_;
}

Application* Application::Current() { return gCurrent; }

void Application::InstallStopSignals() {
    // SIGINT and SIGTERM end the run after the frame in progress, headless or not; SDL's own
    // handlers would turn them into a quit event that only a window's event queue sees. The
    // handlers reset themselves, so a second signal ends the program at once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    gStopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &gPreviousSigint);
    sigaction(SIGTERM, &action, &gPreviousSigterm);
    signalsInstalled_ = true;
}

int Application::StopSignal() { return gStopSignal; }

bool Application::Initialize() {
    InstallStopSignals();
    ReturnLargeBlocksToTheSystem();
    // Keep SDL from reading buttons by their printed labels, so positions stay fixed.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (options_.headless && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;

    if (options_.renderer != Renderer::Null) {
        Window::Options wo;
        wo.title = options_.title;
        wo.width = options_.width;
        wo.height = options_.height;
        wo.fullscreen = options_.fullscreen && !options_.headless;
        wo.hidden = options_.headless;
        window_ = Window::Create(wo);
        if (!window_) {
            if (options_.renderer == Renderer::Gl) return false;
            Log::Warning("Running without a renderer");
        }
    }
    if (window_) {
        Screen::SetSize(window_->DrawableWidth(), window_->DrawableHeight());
    } else {
        Screen::SetSize(options_.width, options_.height);
    }

    // Headless runs mix on the frame clock and show movie pictures in step with the frames, so
    // that a run gives the same result however fast it goes.
    mixer_ = std::make_unique<Mixer>();
    if (options_.headless) {
        mixer_->UseFrameClock();
        VideoPlayer::SetLockstep(true);
        WorkerQueue::SetLockstep(true);
    } else {
        mixer_->OpenDevice();
    }

    world_ = std::make_unique<World>();
    world_->AddHook(World::Phase::PreUpdate, [this]() { mixer_->Update(); }, -500);
    Input::Reset();
    Input::Attach(*world_);
    Input::Pointer().SetPresent(!options_.headless);
    world_->AddHook(World::Phase::Render, [this]() { ClearScreen(); }, -1000000);
    world_->AddHook(World::Phase::EndOfFrame, [this]() { TakeScreenshots(); }, 1000000);
    if (window_) {
        // A frame that draws just what the screen shows already is neither drawn nor swapped:
        // an idle story screen costs next to nothing.
        // A device of its own on this window's context (one left by an earlier application in the
        // same process belongs to a context that is gone).
        Graphics::UseGlDevice(File::Combine(StorageFolders::CachePath(), "programs"));
        Graphics::SkipRepeatedFrames(true);
        // The offscreen driver draws into one buffer that keeps the last frame: a frame where
        // only a little moved is drawn again just there.
        Graphics::SetScreenKeepsFrame(window_->IsOffscreen());
        world_->AddHook(
            World::Phase::Present, [this]() {
                if (Graphics::PresentFrame()) window_->Swap();
            },
            1000000);
    }
    return true;
}

void Application::ClearScreen() {
    if (!window_) return;
    RenderDevice& device = Graphics::Device();
    device.BindFramebuffer(0, {0, 0, Screen::Width(), Screen::Height()});
    device.SetScissor(false, {});
    device.Clear({0, 0, 0, 1});
}

void Application::ScreenshotAt(int64_t frame, std::string path) {
    shots_.push_back({frame, std::move(path)});
}

void Application::TakeScreenshots() {
    if (shots_.empty()) return;
    const int64_t frame = Time::FrameCount();
    for (auto it = shots_.begin(); it != shots_.end();) {
        if (it->frame != frame) {
            ++it;
            continue;
        }
        if (window_) {
            // Read back through the render device, as every other read-back is, so the device's
            // idea of the bound target stays true.
            const int w = Screen::Width(), h = Screen::Height();
            const std::vector<uint8_t> rows = Graphics::ReadScreenPixels({0, 0, w, h});
            // The device reads bottom-up.
            std::string why = "the screen could not be read";
            if (rows.size() < static_cast<size_t>(w) * h * 4 ||
                !Png::Write(it->path, rows.data(), w, h, true, &why)) {
                Log::Error("Screenshot could not be written to " + it->path + " (" + why + ")");
            } else {
                Log::Info("Screenshot written to " + it->path);
            }
        } else {
            Log::Warning("No renderer: no screenshot for frame " + std::to_string(frame));
        }
        it = shots_.erase(it);
    }
}

// Once start-up's loading frames are over rather than before: looking for gamepads takes a
// while, and pads already plugged in announce themselves as added when it is done.
void Application::StartGamepads() {
    gamepadsStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("No gamepad support: ") + SDL_GetError());
    }
}

void Application::OpenGamepad(int deviceIndex) {
    if (gamepad_ || !SDL_IsGameController(deviceIndex)) return;
    gamepad_ = SDL_GameControllerOpen(deviceIndex);
    Input::Pad().SetConnected(gamepad_ != nullptr);
}

// Window points (y down) become screen pixels (y up), as the devices and hit-testing use them.
Vector2 Application::PointerFromWindow(uint32_t windowId, int x, int y) const {
    int ww = 0, wh = 0;
    if (window_ && window_->Id() == windowId) {
        window_->PointSize(ww, wh);
    } else if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        SDL_GetWindowSize(w, &ww, &wh);
    }
    if (ww <= 0 || wh <= 0) {
        ww = Screen::Width();
        wh = Screen::Height();
    }
    return PointerSpace::FromWindow({static_cast<float>(x), static_cast<float>(y)}, ww, wh);
}

void Application::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: running_ = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_ = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    focus_ = false;
                    Input::Keys().ReleaseAll();
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) {
                    Screen::SetSize(window_->DrawableWidth(), window_->DrawableHeight());
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    Graphics::ForgetShownFrame();
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!e.key.repeat) {
                    const Key k = KeyFromScancode(e.key.keysym.scancode);
                    if (k != Key::None) Input::Keys().SetHeld(k, e.type == SDL_KEYDOWN);
                    if (e.type == SDL_KEYDOWN && k == Key::F11 && window_) {
                        options_.fullscreen = !options_.fullscreen;
                        window_->SetFullscreen(options_.fullscreen);
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEADDED: OpenGamepad(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (gamepad_ &&
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                        static_cast<SDL_GameController*>(gamepad_))) == e.cdevice.which) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
                    gamepad_ = nullptr;
                    Input::Pad().SetConnected(false);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                switch (e.cbutton.button) {
                    case SDL_CONTROLLER_BUTTON_DPAD_UP: Input::Pad().SetPad(Gamepad::Pad::Up, down); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Input::Pad().SetPad(Gamepad::Pad::Down, down); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Input::Pad().SetPad(Gamepad::Pad::Left, down); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Input::Pad().SetPad(Gamepad::Pad::Right, down); break;
                    default: Input::Pad().SetButton(PadButton(e.cbutton.button), down); break;
                }
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                auto* pad = static_cast<SDL_GameController*>(gamepad_);
                if (!pad) break;
                const float x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
                const float y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
                Input::Pad().SetStick(x, -y);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    Input::Pointer().SetPosition(
                        PointerFromWindow(e.motion.windowID, e.motion.x, e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID) {
                    // A button event carries its own place: a click need not follow a motion.
                    Input::Pointer().SetPosition(
                        PointerFromWindow(e.button.windowID, e.button.x, e.button.y));
                    const int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                                  : e.button.button == SDL_BUTTON_RIGHT ? 1
                                  : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                    Input::Pointer().SetButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                    Input::Pointer().AddScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vector2 p = PointerSpace::FromNormalized({e.tfinger.x, e.tfinger.y});
                const int id = static_cast<int>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) Input::Touches().Down(id, p);
                if (e.type == SDL_FINGERMOTION) Input::Touches().Move(id, p);
                if (e.type == SDL_FINGERUP) Input::Touches().Up(id, p);
                break;
            }
            default: break;
        }
    }
}

void Application::Quit(int exitCode) {
    exitCode_ = exitCode;
    running_ = false;
}

int Application::Run() {
    running_ = true;
    using Clock = std::chrono::steady_clock;
    const auto framePeriod = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / Time::FrameRate));
    Clock::time_point next = Clock::now();
    int64_t ran = 0;
    while (running_) {
        if (StopRequested()) break;
        if (options_.frames >= 0 && ran >= options_.frames) break;
        PollEvents();
        if (!running_) break;
        world_->Step();
        ++ran;
        // Pads are looked for once start-up has shown what it loads: the search takes a few
        // milliseconds that the first picture should not wait for.
        if (!gamepadsStarted_ && !loading_) StartGamepads();
        if (options_.headless) continue;
        if (loading_) {
            // Loading frames run back to back; while a worker has work (archives opening) a
            // short rest keeps this thread from spinning a core against it.
            if (!WorkerQueue::Shared().Idle())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            next = Clock::now();
            continue;
        }
        // Fixed 60 frames per second: sleep until the next tick (the thread does no work while
        // it waits), skipping ahead after a stall instead of running frames in a burst.
        next += framePeriod;
        const Clock::time_point now = Clock::now();
        if (now > next + framePeriod * 4) {
            next = now;
        } else if (now < next) {
            std::this_thread::sleep_until(next);
        }
    }
    return exitCode_;
}

bool Application::StopRequested() {
    if (gStopSignal == 0) return false;
    if (!stopLogged_) {
        Log::Info(std::string("Stopping on ") + SignalName(gStopSignal));
        stopLogged_ = true;
    }
    running_ = false;
    return true;
}

}  // namespace platform
