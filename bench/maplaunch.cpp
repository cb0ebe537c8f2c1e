// Starts a program and reports how long it took until its first top-level
// window was mapped: the time from just before fork() to the MapNotify the X
// server sends for that window, and the CPU time the program's threads had
// used by then (from /proc/<pid>/task/*/schedstat, so it holds also on a
// busy machine), both in milliseconds with microsecond digits:
//   <wall ms> <cpu ms>
//
//   maplaunch [--title TEXT] [--timeout MS] -- PROGRAM [ARGS...]
//
// Needs an X server without a window manager: the MapNotify of a top-level
// window is seen through SubstructureNotify on the root window, which only
// works while the window is a child of the root (a window manager would
// reparent it into a frame first). The program is ended with SIGTERM once the
// window is mapped. Exit status 0 on success, 1 on a timeout or an early exit.
#include <xcb/xcb.h>

#include <dirent.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The window's title (_NET_WM_NAME, else WM_NAME), or "" when it has none.
std::string windowTitle(xcb_connection_t* c, xcb_window_t window)
{
    const char* const names[] = {"_NET_WM_NAME", "WM_NAME"};
    for (const char* name : names) {
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
        if (!atom)
            continue;
        xcb_get_property_reply_t* prop = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
        free(atom);
        if (!prop)
            continue;
        std::string text(static_cast<const char*>(xcb_get_property_value(prop)),
                         static_cast<size_t>(xcb_get_property_value_length(prop)));
        free(prop);
        if (!text.empty())
            return text;
    }
    return {};
}

// Run time of every thread of the process so far, in milliseconds.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (FILE* f = fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r")) {
            unsigned long long run = 0;
            if (fscanf(f, "%llu", &run) == 1)
                ns += static_cast<double>(run);
            fclose(f);
        }
    }
    closedir(dir);
    return ns / 1e6;
}

void endChild(pid_t child)
{
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char** argv)
{
    std::string title;
    int timeoutMs = 20000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--title" && i + 1 < argc)
            title = argv[++i];
        else if (arg == "--timeout" && i + 1 < argc)
            timeoutMs = atoi(argv[++i]);
        else if (arg == "--") {
            ++i;
            break;
        } else
            break;
    }
    if (i >= argc) {
        fprintf(stderr, "usage: maplaunch [--title TEXT] [--timeout MS] -- PROGRAM [ARGS...]\n");
        return 2;
    }

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "maplaunch: cannot connect to the X server\n");
        return 2;
    }
    const int xfd = xcb_get_file_descriptor(c);
    fcntl(xfd, F_SETFD, fcntl(xfd, F_GETFD) | FD_CLOEXEC); // the program gets no share of it
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected = xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(c, selected)) {
        fprintf(stderr, "maplaunch: cannot watch the root window (error %d)\n", error->error_code);
        return 2;
    }
    // The request check was a round trip: the server watches the root from here on.

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) {
        perror("maplaunch: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[i], argv + i);
        perror("maplaunch: exec");
        _exit(127);
    }

    const double deadline = start + timeoutMs;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const double mapped = nowMs();
                const double cpu = cpuMs(child);
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                const bool overrideRedirect = map->override_redirect;
                const xcb_window_t window = map->window;
                free(event);
                if (overrideRedirect)
                    continue;
                if (!title.empty() && windowTitle(c, window) != title)
                    continue;
                printf("%.3f %.3f\n", mapped - start, cpu);
                fflush(stdout);
                endChild(child);
                xcb_disconnect(c);
                return 0;
            }
            free(event);
        }
        if (xcb_connection_has_error(c)) {
            fprintf(stderr, "maplaunch: lost the X server\n");
            endChild(child);
            return 1;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            fprintf(stderr, "maplaunch: %s ended before mapping a window\n", argv[i]);
            return 1;
        }
        const double left = deadline - nowMs();
        if (left <= 0) {
            fprintf(stderr, "maplaunch: no window mapped within %d ms\n", timeoutMs);
            endChild(child);
            return 1;
        }
        // Wake for X events at once; look at the child at least every 50 ms.
        pollfd p = {xfd, POLLIN, 0};
        poll(&p, 1, left < 50 ? static_cast<int>(left) + 1 : 50);
    }
}
