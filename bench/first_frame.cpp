// Times a program's start-up as the X server sees it: from the launch to the
// first frame of its window, that is the first drawing that covers the whole
// window, reported by the server's damage extension. The program is not asked
// to time itself or to quit; it is killed once the figures are in.
//
//   first_frame [--next [--press-after MS]] [--keep MS] -- program [args...]
//
// With --next, the client presses Alt+N (through XTEST) as soon as the first
// frame is in and waits for the next frame that redraws most of the window:
// for the wizard, the page after the Welcome page, drawn once the page turn
// has run. --press-after waits that long after the first frame before the
// key, as a user who reads the page first. --keep lets the program run that
// long after the last figure.
//
// Prints one line of numbers:
//   first_ms page_ms hwm_first_kb peak_kb key_ms
// page_ms is -1 without --next; hwm_first_kb is the program's peak resident
// set at its first frame (VmHWM), peak_kb its peak over the whole run;
// key_ms the time from the key to the next page drawn (-1 without --next).

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kKeyPress = 2;    // XCB_KEY_PRESS, as XTEST wants it
constexpr std::uint8_t kKeyRelease = 3;  // XCB_KEY_RELEASE
constexpr std::uint32_t kAltL = 0xffe9;  // XK_Alt_L
constexpr std::uint32_t kN = 0x006e;     // XK_n
constexpr int kTimeoutMs = 120000;

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "first_frame: %s\n", what);
    std::exit(2);
}

// The union of the rectangles drawn since `reset`, as a bounding box.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;

    void add(int x, int y, int w, int h) {
        if (empty) {
            x0 = x, y0 = y, x1 = x + w, y1 = y + h;
            empty = false;
            return;
        }
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x + w), y1 = std::max(y1, y + h);
    }
    long area() const { return empty ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
};

long KilobytesOf(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::strtol(line.c_str() + n + 1, nullptr, 10);
    return -1;
}

xcb_keycode_t KeycodeOf(xcb_connection_t* c, std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    if (!map) Fail("no keyboard mapping");
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t found = 0;
    for (int k = 0; k < count && !found; ++k)
        for (int i = 0; i < map->keysyms_per_keycode; ++i)
            if (syms[k * map->keysyms_per_keycode + i] == keysym) {
                found = static_cast<xcb_keycode_t>(setup->min_keycode + k);
                break;
            }
    std::free(map);
    if (!found) Fail("a key is missing from the keyboard mapping");
    return found;
}

// Gives `window` the keyboard and presses Alt+N on it.
void PressAltN(xcb_connection_t* c, xcb_window_t root, xcb_window_t window) {
    const xcb_keycode_t alt = KeycodeOf(c, kAltL);
    const xcb_keycode_t n = KeycodeOf(c, kN);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    for (auto [type, key] : {std::pair{kKeyPress, alt}, std::pair{kKeyPress, n},
                             std::pair{kKeyRelease, n}, std::pair{kKeyRelease, alt}})
        xcb_test_fake_input(c, type, key, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(c);
}

constexpr const char* kUsage =
    "usage: first_frame [--next [--press-after MS]] [--keep MS] -- program [args...]";

struct Options {
    bool next = false;
    int pressAfterMs = 0;
    int keepMs = 0;
    char** program = nullptr;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--next") == 0) {
            o.next = true;
        } else if (std::strcmp(argv[i], "--press-after") == 0 && i + 1 < argc) {
            o.pressAfterMs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc) {
            o.keepMs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--") == 0 && i + 1 < argc) {
            o.program = argv + i + 1;
            break;
        } else {
            Fail(kUsage);
        }
    }
    if (!o.program) Fail(kUsage);
    return o;
}

// What the client learns of the program's windows as the server reports it.
struct Watch {
    xcb_connection_t* c;
    xcb_window_t root;
    std::uint8_t damageEvent;
    std::map<xcb_window_t, xcb_damage_damage_t> damages;  // every top-level made
    std::map<xcb_window_t, std::pair<int, int>> sizes;    // the mapped ones
    xcb_window_t shown = XCB_NONE;                        // the first mapped
    Box drawn;

    // Handles one event; true when it reports drawing in the shown window.
    bool handle(xcb_generic_event_t* e) {
        const std::uint8_t type = e->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* ev = reinterpret_cast<xcb_create_notify_event_t*>(e);
            // Watched from its creation, before anything can be drawn in it.
            const xcb_damage_damage_t d = xcb_generate_id(c);
            xcb_damage_create(c, d, ev->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            damages[ev->window] = d;
            sizes[ev->window] = {ev->width, ev->height};
            xcb_flush(c);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* ev = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            if (sizes.count(ev->window)) sizes[ev->window] = {ev->width, ev->height};
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* ev = reinterpret_cast<xcb_map_notify_event_t*>(e);
            if (shown == XCB_NONE && !ev->override_redirect && damages.count(ev->window))
                shown = ev->window;
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto* ev = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            xcb_damage_subtract(c, ev->damage, XCB_NONE, XCB_NONE);
            if (shown == XCB_NONE || ev->drawable != shown) return false;
            drawn.add(ev->area.x, ev->area.y, ev->area.width, ev->area.height);
            return true;
        }
        return false;
    }

    long shownArea() const {
        const auto [w, h] = sizes.at(shown);
        return static_cast<long>(w) * h;
    }

    // The shown window's pixels as the server holds them.
    std::vector<std::uint32_t> grab() const {
        const auto [w, h] = sizes.at(shown);
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, shown, 0, 0, static_cast<std::uint16_t>(w),
                          static_cast<std::uint16_t>(h), ~0u),
            nullptr);
        std::vector<std::uint32_t> pixels;
        if (!image) return pixels;
        const int bytes = xcb_get_image_data_length(image);
        pixels.resize(static_cast<std::size_t>(bytes) / 4);
        std::memcpy(pixels.data(), xcb_get_image_data(image), pixels.size() * 4);
        std::free(image);
        return pixels;
    }
};

// The share of pixels that differ between two grabs of one window.
double ChangedShare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.size(); ++i) changed += (a[i] & 0xffffff) != (b[i] & 0xffffff);
    return static_cast<double>(changed) / static_cast<double>(a.size());
}

// Handles events until `done`, asked after each drawing in the shown window,
// holds; false when the program ends or the time runs out.
template <typename Done>
bool WaitFor(Watch& watch, pid_t child, Done done) {
    const double deadline = NowMs() + kTimeoutMs;
    while (NowMs() < deadline) {
        xcb_generic_event_t* e = xcb_poll_for_event(watch.c);
        if (!e) {
            if (xcb_connection_has_error(watch.c)) Fail("the X connection broke");
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) return false;
            const int fd = xcb_get_file_descriptor(watch.c);
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval tick{0, 2000};
            select(fd + 1, &set, nullptr, nullptr, &tick);
            continue;
        }
        const bool drawn = watch.handle(e);
        std::free(e);
        if (drawn && done()) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) Fail("cannot open the display");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) Fail("the X server has no damage extension");
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // in effect now

    const double start = NowMs();
    const pid_t child = fork();
    if (child < 0) Fail("cannot fork");
    if (child == 0) {
        execvp(options.program[0], options.program);
        std::perror(options.program[0]);
        _exit(127);
    }

    Watch watch{c, root, damage->first_event, {}, {}, XCB_NONE, {}};
    // The first paint fills the whole window.
    if (!WaitFor(watch, child, [&] { return watch.drawn.area() >= watch.shownArea(); }))
        Fail("the program showed no window");
    const double first = NowMs() - start;
    const long hwmFirst = KilobytesOf(child, "VmHWM:");

    double page = -1;
    double key = -1;
    if (options.next) {
        // The program goes on drawing while the user reads: its damage is
        // taken in as it comes.
        const double pressAt = first + options.pressAfterMs;
        while (NowMs() - start < pressAt) {
            usleep(1000);
            while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                watch.handle(e);
                std::free(e);
            }
        }
        // Taking the keyboard makes the window active, which repaints it as
        // it was; the next page is told by its pixels: its lists and boxes
        // change a good part of the window, the Welcome page's highlight
        // strip only a thin band.
        const std::vector<std::uint32_t> welcome = watch.grab();
        const double pressed = NowMs();
        PressAltN(c, root, watch.shown);
        if (!WaitFor(watch, child, [&] { return ChangedShare(welcome, watch.grab()) >= 0.15; }))
            Fail("no page followed the key");
        page = NowMs() - start;
        key = NowMs() - pressed;
    }
    if (options.keepMs > 0) usleep(static_cast<useconds_t>(options.keepMs) * 1000);

    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(c);
    std::printf("%.3f %.3f %ld %ld %.3f\n", first, page, hwmFirst, usage.ru_maxrss, key);
    return 0;
}
