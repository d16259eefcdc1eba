#pragma once

#include <filesystem>
#include <functional>

namespace Engine {

/// What only the browser build (WebAssembly) has: the page around the game. Its frame loop in app/
/// and the window are the callers; desktop builds do not contain it.
class Browser final {
public:
    Browser() = delete;

    /// Keeps `folder` in the page's local storage, so its files outlast a reload and a closed tab: what
    /// earlier visits stored is restored now; from then on every change (a write, a rename, a deletion)
    /// is stored before the call that makes it returns, each file whole, so a rename over a file replaces
    /// it in one step. A change the storage's quota cannot take fails (ENOSPC) and changes nothing. Where
    /// the browser keeps no storage for the page, the folder lasts as long as the page and every flush
    /// (`fsync`) fails (EIO), so saves say they were not kept.
    static void KeepFolder(const std::filesystem::path& folder);
    /// Calls `frame` once before every repaint of the page from now on, until it returns false. Does not
    /// return: the browser runs the frames, and the caller's stack is gone (keep state on the heap).
    static void RunFrames(std::function<bool()> frame);
    /// Asks the browser to show the page on the whole screen, or in its window again. The browser
    /// decides: it refuses the whole screen unless a tap or a key came just before, and the player may
    /// leave it by the browser's own means; `Application::SetFullscreen` follows whatever it does.
    static void RequestFullscreen(bool fullscreen);
    /// Tells the page that the game is over with exit status `status`, so it can say so.
    static void ReportEnded(int status);
};

} // namespace Engine
