// CLI11 on the bench workload: the same options, conversions, accepted values, required
// option and comma lists. "reuse" parses with one App that is cleared between rounds;
// "setup" builds the App anew every round, as a program does once per run.
#include <CLI/CLI.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench.h"

namespace {

// Binds a CLI11 App to the fields of a Values, parses one argument vector into them and times that
// in two ways. A Parser keeps the App and its Values together, and result and result_of turn them
// into a bench_result that borrows the strings. main parses once and takes the checksum before
// timing, since the reuse rounds overwrite the same Parser. A rejected argument vector leaves
// parse as a CLI::ParseError, which main reports with exit code 1.
struct Values {
  bool verbose = false, quiet = false, dry_run = false, debug = false;
  int count = 0, jobs = 1, retries = 0, mode = 2;
  long size = 0, offset = 0;
  double ratio = 0, timeout = 0;
  std::string name, output, tag, prefix, user, color = "auto";
  std::vector<std::string> search;
  std::vector<int> level;
};

// The App keeps references to the fields of v, so v must stay at one address for the App's
// lifetime. The Option pointers belong to app and are kept to ask later whether an option was
// given.
struct Parser {
  CLI::App app{"Parses a fixed workload of options.", "bench"};
  Values v;
  CLI::Option *count, *size, *ratio, *name, *output, *tag, *timeout, *retries, *prefix, *user,
      *offset, *dry_run;

  Parser() {
    app.set_version_flag("-V,--version", "bench 1.0");
    app.add_flag("-v,--verbose", v.verbose, "report what is done");
    app.add_flag("-q,--quiet", v.quiet, "say nothing");
    count = app.add_option("-c,--count", v.count, "how many items");
    size = app.add_option("-s,--size", v.size, "size in bytes");
    ratio = app.add_option("-r,--ratio", v.ratio, "compression ratio");
    name = app.add_option("-n,--name", v.name, "name of the job");
    output = app.add_option("-o,--output", v.output, "output file")->required();
    // The transformer replaces the word by its index before conversion, so "slow" stores 1 in
    // v.mode. Being static, the map is filled at the first construction and not again in later
    // setup rounds.
    static const std::map<std::string, int> modes{{"fast", 0}, {"slow", 1}, {"balanced", 2}};
    app.add_option("-m,--mode", v.mode, "how to work")->transform(CLI::CheckedTransformer(modes));
    app.add_option("-I,--search", v.search, "directories to search")->delimiter(',');
    app.add_option("-L,--level", v.level, "levels to enable")->delimiter(',');
    app.add_option("-j,--jobs", v.jobs, "parallel jobs");
    tag = app.add_option("-t,--tag", v.tag, "a label for the run");
    dry_run = app.add_flag("--dry-run", v.dry_run, "do nothing");
    app.add_flag("--debug", v.debug, "print debugging output");
    timeout = app.add_option("--timeout", v.timeout, "seconds to wait");
    retries = app.add_option("--retries", v.retries, "how often to retry");
    prefix = app.add_option("--prefix", v.prefix, "install prefix");
    user = app.add_option("--user", v.user, "user to run as");
    offset = app.add_option("--offset", v.offset, "start offset");
    app.add_option("--color", v.color, "when to colour the output")
        ->check(CLI::IsMember({"auto", "always", "never"}));
  }

  void parse(int argc, char **argv) {
    // CLI11 leaves the variable of an option that is not given alone, so without this reset a
    // value from the last round would pass for this round's. It assigns in place, which keeps the
    // App's references valid.
    v = Values();
    app.clear();
    app.parse(argc, argv);
  }

  // Covers the fields up to search_n and leaves search null; result_of supplies the array and the
  // rest, so a checksum needs its result, not this one.
  bench_result result() const {
    bench_result r{};
    r.verbose = v.verbose;
    r.quiet_given = v.quiet;
    // The option's own count tells "-c 0" from no -c at all, where v.count is 0 both times.
    r.count_given = count->count() > 0;
    r.count = v.count;
    r.size_given = size->count() > 0;
    r.size = v.size;
    r.ratio_given = ratio->count() > 0;
    r.ratio = v.ratio;
    r.name = name->count() ? v.name.c_str() : nullptr;
    r.output = output->count() ? v.output.c_str() : nullptr;
    r.mode = v.mode;
    r.search_n = v.search.size();
    return r;
  }
};

int bench_argc;
char **bench_argv;
// Backs bench_result.search, which needs an array of char pointers where Values has std::string
// objects. It outlives result_of, but the next call refills it.
std::vector<const char *> search_ptrs;

bench_result result_of(const Parser &p) {
  const Values &v = p.v;
  bench_result r = p.result();
  search_ptrs.clear();
  for (const std::string &s : v.search) search_ptrs.push_back(s.c_str());
  r.search = search_ptrs.data();
  r.level_n = v.level.size();
  r.level = v.level.data();
  r.jobs = v.jobs;
  r.tag = p.tag->count() ? v.tag.c_str() : nullptr;
  r.dry_run_given = v.dry_run;
  r.debug = v.debug;
  r.timeout_given = p.timeout->count() > 0;
  r.timeout = v.timeout;
  r.retries_given = p.retries->count() > 0;
  r.retries = v.retries;
  r.prefix = p.prefix->count() ? v.prefix.c_str() : nullptr;
  r.user = p.user->count() ? v.user.c_str() : nullptr;
  r.offset_given = p.offset->count() > 0;
  r.offset = v.offset;
  r.color = v.color.c_str();
  return r;
}

long reuse_round(void *ctx) {
  Parser &p = *static_cast<Parser *>(ctx);
  p.parse(bench_argc, bench_argv);
  return (long)p.v.search.size();
}

// Construction and destruction of the Parser both fall inside the timed call.
long setup_round(void *) {
  Parser p;
  p.parse(bench_argc, bench_argv);
  return (long)p.v.search.size();
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3 || std::string(argv[1]) != "argv") {
    std::fprintf(stderr, "usage: %s argv FILE\n", argv[0]);
    return 2;
  }
  bench_argv = bench_read_args(argv[2], &bench_argc);
  try {
    auto p = std::make_unique<Parser>();
    p->parse(bench_argc, bench_argv);
    bench_result r = result_of(*p);
    bench_sum sum = bench_checksum(&r);
    double budget = bench_budget();
    double reuse = bench_time(reuse_round, p.get(), budget);
    // A setup figure of 0 makes bench_report leave that column out.
    double setup = bench_setup_wanted() ? bench_time(setup_round, nullptr, budget) : 0;
    bench_report(sum, bench_argc, reuse, setup);
  } catch (const CLI::ParseError &e) {
    std::fprintf(stderr, "bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
