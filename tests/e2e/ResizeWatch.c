/* Resizes a top-level window and grabs the view inside it, as fast as the
 * server answers, until the view shows a board that stays the same for half
 * a second. Every grab of the new size is then one of: a single colour all
 * over (the window cleared to its background), the settled picture, or
 * anything else (the old picture in a corner, black, a frame of the old
 * size). Prints the counts; the first frame after the resize is among them.
 *
 *   resize-watch <top-level id> <view id> <width> <height>
 *
 * Exit status 0 when nothing else was seen, 1 when something was, 2 when the
 * view did not settle within 30 s or could not be watched.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMostGrabs = 200000 };

struct Grab {
    uint64_t hash; /* of the pixels; 0 for a grab of another size */
    int uniform;   /* one colour all over */
    double ms;     /* since the resize */
};

static struct Grab grabs[kMostGrabs];

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* A window that changes under a grab may refuse it: try again. */
static int IgnoreErrors(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0;
}

static unsigned long WindowId(const char* text)
{
    char* end = NULL;
    const unsigned long id = strtoul(text, &end, 0);
    return *text != '\0' && *end == '\0' ? id : 0;
}

/* Grabs the view; false when it could not be grabbed at the new size. */
static int GrabView(Display* display, Window view, int width, int height, struct Grab* grab)
{
    XWindowAttributes attributes;
    grab->hash = 0;
    if (!XGetWindowAttributes(display, view, &attributes))
        return 0;
    if (attributes.width != width || attributes.height != height)
        return 1; /* still the old size: not counted */
    XImage* image = XGetImage(display, view, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    uint64_t hash = 1469598103934665603ull;
    const unsigned long first = XGetPixel(image, 0, 0) & 0xffffff;
    grab->uniform = 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
            grab->uniform &= pixel == first;
            hash = (hash ^ pixel) * 1099511628211ull;
        }
    }
    grab->hash = hash | 1;
    XDestroyImage(image);
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: %s <top-level id> <view id> <width> <height>\n", argv[0]);
        return 2;
    }
    const Window topLevel = WindowId(argv[1]), view = WindowId(argv[2]);
    const int width = atoi(argv[3]), height = atoi(argv[4]);
    Display* display = XOpenDisplay(NULL);
    if (!display || !topLevel || !view || width <= 0 || height <= 0) {
        fprintf(stderr, "%s: cannot watch that\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);

    XWindowAttributes before;
    if (!XGetWindowAttributes(display, view, &before))
        return 2;
    /* The view keeps the top-level's width and its height less the bar. */
    XResizeWindow(display, topLevel, (unsigned)width, (unsigned)(height + before.y));
    XFlush(display);
    const double start = Now();

    int count = 0, settledFrom = -1;
    while (count < kMostGrabs && Now() - start < 30000) {
        struct Grab* grab = &grabs[count];
        if (!GrabView(display, view, width, height, grab) || grab->hash == 0)
            continue;
        grab->ms = Now() - start;
        if (count == 0 || grab->uniform || grab->hash != grabs[count - 1].hash)
            settledFrom = grab->uniform ? -1 : count;
        ++count;
        if (settledFrom >= 0 && grab->ms - grabs[settledFrom].ms >= 500)
            break;
    }
    if (settledFrom < 0 || grabs[count - 1].ms - grabs[settledFrom].ms < 500) {
        fprintf(stderr, "%s: the view did not settle at %dx%d within 30 s (%d grabs)\n", argv[0], width, height, count);
        return 2;
    }

    const uint64_t settled = grabs[settledFrom].hash;
    int uniform = 0, final = 0, other = 0;
    double firstOther = -1;
    for (int i = 0; i < count; ++i) {
        if (grabs[i].uniform)
            ++uniform;
        else if (grabs[i].hash == settled)
            ++final;
        else if (other++ == 0)
            firstOther = grabs[i].ms;
    }
    printf("%d grabs of %dx%d: %d of one colour, %d of the settled picture, %d of anything else", count, width, height,
           uniform, final, other);
    if (other)
        printf(" (the first %.1f ms after the resize)", firstOther);
    printf("; the first grab: %s\n", grabs[0].uniform ? "one colour" : grabs[0].hash == settled ? "settled" : "else");
    XCloseDisplay(display);
    return other ? 1 : 0;
}
