/* Starts a program and waits until its first window is mapped on the
 * screen (the window manager's frame appears under the root window), then
 * waits SETTLE ms more and reads the program's peak resident memory.
 * Prints "MILLISECONDS_TO_MAP VMHWM_KB" and kills the program.
 * Usage: launch_until_mapped SETTLE_MS PROGRAM [ARGS...]
 * Only the measured program should be mapping windows on that display. */

#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static long PeakKb(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, "VmHWM:", 6) == 0) kb = strtol(line + 6, NULL, 10);
  fclose(f);
  return kb;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const int settle = atoi(argv[1]);
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "no display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const double start = Now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  double mapped = -1;
  const int fd = ConnectionNumber(display);
  while (mapped < 0 && Now() - start < 20000) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && mapped < 0) mapped = Now();
    }
    if (mapped >= 0) break;
    if (waitpid(pid, NULL, WNOHANG) == pid) break;
    fd_set in;
    FD_ZERO(&in);
    FD_SET(fd, &in);
    struct timeval wait = {0, 10000};
    select(fd + 1, &in, NULL, NULL, &wait);
  }
  if (mapped < 0) {
    fprintf(stderr, "no window was mapped\n");
    kill(pid, SIGKILL);
    return 1;
  }
  usleep(settle * 1000);
  const long peak = PeakKb(pid);
  printf("%.1f %ld\n", mapped - start, peak);
  kill(pid, SIGKILL);
  waitpid(pid, NULL, 0);
  return 0;
}
