/* Preloaded into the game: once a window has been mapped, the next thread
 * that the main thread starts is refused as a system short of memory or
 * threads would refuse it (EAGAIN). In the game that thread is the game
 * thread, started right after the window is shown; every thread before it
 * (the display's, the renderer's, the console's) starts as usual.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdint.h>
#include <unistd.h>

typedef struct xcb_connection_t xcb_connection_t;
typedef struct {
    unsigned int sequence;
} xcb_void_cookie_t;

static atomic_int windowMapped;
static atomic_int refused;

xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, uint32_t window)
{
    typedef xcb_void_cookie_t (*MapWindow)(xcb_connection_t*, uint32_t);
    static MapWindow next;
    if (!next)
        next = (MapWindow)dlsym(RTLD_NEXT, "xcb_map_window");
    atomic_store(&windowMapped, 1);
    return next(connection, window);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*entry)(void*), void* arg)
{
    typedef int (*Create)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static Create next;
    if (!next)
        next = (Create)dlsym(RTLD_NEXT, "pthread_create");
    const int onMainThread = gettid() == getpid();
    if (onMainThread && atomic_load(&windowMapped) && !atomic_exchange(&refused, 1))
        return EAGAIN;
    return next(thread, attr, entry, arg);
}
