/* timecmd RUNS COMMAND [ARG]...: runs the command RUNS times (standard output and error to
   /dev/null) and prints "median_us=<m> min_us=<n> cpu_us=<c> peak_kb=<p>": the wall time of
   one run from fork to exit in microseconds (median and least), the median CPU time (user
   and system) of one run, and the largest resident set of any run, in KiB. CPU time and
   resident set are the system's count for the process and the children it waited for (for
   a compiler driver, its passes). A failing run ends timecmd with status 1. */
#define _DEFAULT_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_us(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec * 1e6 + (double)ts.tv_nsec / 1e3;
}

static int compare(const void *a, const void *b) {
  double x = *(const double *)a, y = *(const double *)b;
  return (x > y) - (x < y);
}

static double median(double *v, long n) {
  qsort(v, (size_t)n, sizeof *v, compare);
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

static double us_of(struct timeval t) { return (double)t.tv_sec * 1e6 + (double)t.tv_usec; }

int main(int argc, char **argv) {
  long runs, i, peak_kb = 0;
  double *times, *cpu;
  if (argc < 3 || (runs = strtol(argv[1], 0, 10)) < 1) {
    fprintf(stderr, "usage: %s RUNS COMMAND [ARG]...\n", argv[0]);
    return 2;
  }
  times = (double *)malloc((size_t)runs * sizeof *times);
  cpu = (double *)malloc((size_t)runs * sizeof *cpu);
  for (i = 0; i < runs; ++i) {
    int status;
    struct rusage usage;
    double t0 = now_us();
    pid_t pid = fork();
    if (pid < 0) {
      perror("fork");
      return 1;
    }
    if (pid == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execvp(argv[2], argv + 2);
      _exit(127);
    }
    if (wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      fprintf(stderr, "timecmd: %s failed\n", argv[2]);
      return 1;
    }
    times[i] = now_us() - t0;
    cpu[i] = us_of(usage.ru_utime) + us_of(usage.ru_stime);
    if (usage.ru_maxrss > peak_kb) peak_kb = usage.ru_maxrss;
  }
  printf("median_us=%.1f", median(times, runs));
  printf(" min_us=%.1f cpu_us=%.1f peak_kb=%ld\n", times[0], median(cpu, runs), peak_kb);
  return 0;
}
