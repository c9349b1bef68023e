// Times from outside a program the painting that an Enter causes: runs the program given, and
// for each of N samples waits for its "ready X Y W H", takes those pixels of the X server's
// screen, presses Enter through the XTEST extension and polls the pixels until they change.
// Prints the median and the 90th percentile in milliseconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<char> Pixels(Display* display, int x, int y, int w, int h)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, unsigned(w), unsigned(h),
                              AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SAMPLES PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int samples = std::atoi(argv[1]);
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0)
        return 2;
    const pid_t child = fork();
    if (child == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        for (int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
            close(end);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    FILE* in = fdopen(fromChild[0], "r");
    FILE* out = fdopen(toChild[1], "w");
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const KeyCode enter = XKeysymToKeycode(display, XK_Return);
    std::vector<double> ms;
    char line[256];
    for (int k = 0; k < samples + 3; ++k) {
        std::fputs("next\n", out);
        std::fflush(out);
        int x, y, w, h;
        do {
            if (!std::fgets(line, sizeof line, in))
                return 3;
        } while (std::sscanf(line, "ready %d %d %d %d", &x, &y, &w, &h) != 4);
        usleep(50000); // the window settled: nothing else paints meanwhile
        const std::vector<char> before = Pixels(display, x, y, w, h);
        XTestFakeKeyEvent(display, enter, True, 0);
        XTestFakeKeyEvent(display, enter, False, 0);
        XFlush(display);
        const auto start = std::chrono::steady_clock::now();
        double took = -1;
        while (took < 0) {
            const double now =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            if (Pixels(display, x, y, w, h) != before)
                took = now;
            else if (now > 2000)
                took = now; // never painted: counted as the timeout
        }
        if (k >= 3) // the first ones warm up
            ms.push_back(took);
    }
    std::fclose(out);
    int status = 0;
    waitpid(child, &status, 0); // the program ends at the end of its input
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::size_t(q * double(ms.size() - 1))]; };
    std::printf("samples %zu median %.2f ms p90 %.2f ms\n", ms.size(), at(0.5), at(0.9));
    return 0;
}
