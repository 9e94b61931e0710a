// SPDX-License-Identifier: GPL-3.0-or-later
/* Starts a program and waits until the X server maps a top-level window of
 * the given name and then draws into it for the first time, then prints the
 * program's process id and the milliseconds from just before the start to
 * the map and to that first drawing, and leaves the program running.
 *
 *   mapwait NAME TIMEOUT_SECONDS LOG PROGRAM [ARGUMENT...]
 *
 * prints "PID MAP_MS FRAME_MS". The program's standard output and error go
 * to LOG. The wait listens for the root window's map events, so the figure
 * does not depend on how often anything polls.
 *
 * The first frame is the first change to the window's contents that the
 * server reports through the DAMAGE extension: a Qt program paints its
 * window into an image of its own and sends it whole (MIT-SHM's ShmPutImage,
 * or PutImage), and the server reports that put. Its windows have no
 * background for the server to paint at the map, so nothing earlier is
 * reported. Every top-level window gets its damage object when it is
 * created, before it can be mapped, so that no drawing is missed. With
 * MAPWAIT_VERBOSE set, the first damaged rectangle goes to standard error.
 *
 * Exit status 1 when no such window is mapped and drawn in time (the program
 * is then ended), 2 on a usage or X error. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

/* Whether the window's WM_NAME or _NET_WM_NAME is name. */
static int Named(Display* display, Window window, const char* name) {
  const Atom props[2] = {XA_WM_NAME, XInternAtom(display, "_NET_WM_NAME", False)};
  for (int i = 0; i < 2; ++i) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, window, props[i], 0, 256, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
      const int match = format == 8 && strlen(name) == count && memcmp(data, name, count) == 0;
      XFree(data);
      if (match) return 1;
    }
  }
  return 0;
}

static int IgnoreErrors(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error; /* a window that is gone before its name is read */
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: mapwait NAME TIMEOUT_SECONDS LOG PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const char* name = argv[1];
  const double timeoutMs = atof(argv[2]) * 1e3;
  const int verbose = getenv("MAPWAIT_VERBOSE") != NULL;
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "mapwait: cannot open the display \"%s\"\n",
            getenv("DISPLAY") ? getenv("DISPLAY") : "");
    return 2;
  }
  int damageEvent, damageError;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    fprintf(stderr, "mapwait: the X server has no DAMAGE extension\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const double start = NowMs();
  const pid_t pid = fork();
  if (pid < 0) {
    perror("mapwait: fork");
    return 2;
  }
  if (pid == 0) {
    close(ConnectionNumber(display));
    const int log = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log < 0) {
      perror("mapwait: log");
      _exit(127);
    }
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    close(log);
    execvp(argv[4], argv + 4);
    perror("mapwait: exec");
    _exit(127);
  }

  Window mapped = None;
  double mapMs = 0;
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify) {
        /* Raw rectangles: every drawing is reported, each on its own. */
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
      } else if (event.type == MapNotify && mapped == None &&
                 Named(display, event.xmap.window, name)) {
        mapped = event.xmap.window;
        mapMs = NowMs() - start;
      } else if (event.type == damageEvent + XDamageNotify && mapped != None) {
        const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
        if (damage->drawable != mapped) continue;
        const double frameMs = NowMs() - start;
        if (verbose)
          fprintf(stderr, "mapwait: first drawing %dx%d at %d,%d of a %dx%d window\n",
                  damage->area.width, damage->area.height, damage->area.x, damage->area.y,
                  damage->geometry.width, damage->geometry.height);
        printf("%ld %.3f %.3f\n", (long)pid, mapMs, frameMs);
        return 0;
      }
    }
    const double left = start + timeoutMs - NowMs();
    if (left <= 0) break;
    struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, (int)left + 1);
  }
  if (mapped == None)
    fprintf(stderr, "mapwait: no window \"%s\" within %s s\n", name, argv[2]);
  else
    fprintf(stderr, "mapwait: window \"%s\" mapped but not drawn within %s s\n", name, argv[2]);
  kill(pid, SIGTERM);
  return 1;
}
