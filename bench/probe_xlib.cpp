// Start-up probe: the floor below any toolkit, a bare Xlib window of the main menu's size with
// six drawn buttons. Reports "painted" on stdout once its first paint has reached the server.
#include <X11/Xlib.h>

#include <cstdio>
#include <string>

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("cannot open a display\n", stderr);
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 358,
        400, 0, BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "Programs");
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    const GC gc = DefaultGC(display, screen);
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type != Expose)
            continue;
        for (int i = 0; i < 6; ++i) {
            const std::string caption = "Button " + std::to_string(i + 1);
            XDrawRectangle(display, window, gc, 96, 72 + 56 * i, 153, 41);
            XDrawString(display, window, gc, 150, 96 + 56 * i, caption.data(), int(caption.size()));
        }
        XSync(display, False);
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        return 0;
    }
}
