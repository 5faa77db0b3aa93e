// What the C++ peers that read a parse out into plain variables share: those variables, their
// checksum form, and the program around the two timed rounds.
#ifndef BENCH_PEER_H
#define BENCH_PEER_H

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "bench.h"

// Defaults are what a parse reports for options left out. Each parse here starts from a fresh
// object, so values of an earlier one cannot linger.
struct Values {
  bool verbose = false, quiet = false, dry_run = false, debug = false;
  int count = 0, jobs = 1, retries = 0, mode = 2;
  long size = 0, offset = 0;
  double ratio = 0, timeout = 0;
  // For name, tag, prefix and user the flag decides between a string and a null pointer in the
  // result; output and color have no flag and are passed on even when empty.
  bool count_given = false, size_given = false, ratio_given = false, name_given = false,
       tag_given = false, timeout_given = false, retries_given = false, prefix_given = false,
       user_given = false, offset_given = false;
  std::string name, output, tag, prefix, user, color;
  std::vector<std::string> search;
  std::vector<int> level;
};

// Ends the process through exit, so the catch in Peer::main is not reached and locals of the
// callers are not destroyed.
[[noreturn]] inline void fail(const char *what) {
  std::fprintf(stderr, "bench: %s\n", what);
  std::exit(EXIT_FAILURE);
}

// Copies no strings: the result points into v, which must stay alive and unchanged while the
// result is used.
inline bench_result result_of(const Values &v) {
  // Static so that the pointer array outlives the call; the next call refills it, which
  // invalidates the search list of an earlier result.
  static std::vector<const char *> search_ptrs;
  bench_result r{};
  r.verbose = v.verbose;
  r.quiet_given = v.quiet;
  r.count_given = v.count_given;
  r.count = v.count;
  r.size_given = v.size_given;
  r.size = v.size;
  r.ratio_given = v.ratio_given;
  r.ratio = v.ratio;
  r.name = v.name_given ? v.name.c_str() : nullptr;
  r.output = v.output.c_str();
  r.mode = v.mode;
  search_ptrs.clear();
  for (const std::string &s : v.search) search_ptrs.push_back(s.c_str());
  r.search_n = v.search.size();
  // Taken after the loop, since push_back may move the array.
  r.search = search_ptrs.data();
  r.level_n = v.level.size();
  r.level = v.level.data();
  r.jobs = v.jobs;
  r.tag = v.tag_given ? v.tag.c_str() : nullptr;
  r.dry_run_given = v.dry_run;
  r.debug = v.debug;
  r.timeout_given = v.timeout_given;
  r.timeout = v.timeout;
  r.retries_given = v.retries_given;
  r.retries = v.retries;
  r.prefix = v.prefix_given ? v.prefix.c_str() : nullptr;
  r.user = v.user_given ? v.user.c_str() : nullptr;
  r.offset_given = v.offset_given;
  r.offset = v.offset;
  r.color = v.color.c_str();
  return r;
}

// The whole program: "reuse" parses with one options object, "setup" builds it every round.
template <typename Options>
struct Peer {
  // Both pointers start out null through the definitions below and must be set before main runs.
  static Options (*make)();
  static void (*parse)(Options &, int, char **, Values &);
  static int argc;
  static char **argv;

  // ctx is the object main has already parsed with, so parse must cope with a used one.
  static long reuse_round(void *ctx) {
    Values v;
    parse(*static_cast<Options *>(ctx), argc, argv, v);
    return (long)v.search.size();
  }

  // Building and destroying the options object both fall inside the round.
  static long setup_round(void *) {
    Options o = make();
    Values v;
    parse(o, argc, argv, v);
    return (long)v.search.size();
  }

  static int main(int main_argc, char **main_argv) {
    if (main_argc != 3 || std::string(main_argv[1]) != "argv") {
      std::fprintf(stderr, "usage: %s argv FILE\n", main_argv[0]);
      return 2;
    }
    // Kept in static members because a round receives nothing but ctx.
    argv = bench_read_args(main_argv[2], &argc);
    try {
      Options o = make();
      Values v;
      parse(o, argc, argv, v);
      bench_result r = result_of(v);
      bench_sum sum = bench_checksum(&r);
      double budget = bench_budget();
      double reuse = bench_time(reuse_round, &o, budget);
      // Reported as 0 when the setup time is not wanted.
      double setup = bench_setup_wanted() ? bench_time(setup_round, nullptr, budget) : 0;
      bench_report(sum, argc, reuse, setup);
    } catch (const std::exception &e) {
      std::fprintf(stderr, "bench: %s\n", e.what());
      return 1;
    }
    return 0;
  }
};

template <typename Options>
Options (*Peer<Options>::make)();
template <typename Options>
void (*Peer<Options>::parse)(Options &, int, char **, Values &);
template <typename Options>
int Peer<Options>::argc;
template <typename Options>
char **Peer<Options>::argv;

#endif
