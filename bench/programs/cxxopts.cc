// cxxopts on the bench workload: the same options, conversions, accepted values, required
// option and comma lists (cxxopts splits vector values at commas itself). "reuse" parses
// with one Options object; "setup" builds it anew every round. Values are read out of the
// parse result into plain variables, as a program would.
#include <cxxopts.hpp>

#include <string>
#include <vector>

#include "bench.h"

namespace {

struct Values {
  bool verbose = false, quiet = false, dry_run = false, debug = false;
  int count = 0, jobs = 1, retries = 0, mode = 2;
  long size = 0, offset = 0;
  double ratio = 0, timeout = 0;
  bool count_given = false, size_given = false, ratio_given = false, name_given = false,
       tag_given = false, timeout_given = false, retries_given = false, prefix_given = false,
       user_given = false, offset_given = false;
  std::string name, output, tag, prefix, user, color;
  std::vector<std::string> search;
  std::vector<int> level;
};

cxxopts::Options make_options() {
  cxxopts::Options o("bench", "Parses a fixed workload of options.");
  o.add_options()
    ("h,help", "Print help and exit")
    ("V,version", "Print version and exit")
    ("v,verbose", "report what is done")
    ("q,quiet", "say nothing")
    ("c,count", "how many items", cxxopts::value<int>())
    ("s,size", "size in bytes", cxxopts::value<long>())
    ("r,ratio", "compression ratio", cxxopts::value<double>())
    ("n,name", "name of the job", cxxopts::value<std::string>())
    ("o,output", "output file", cxxopts::value<std::string>())
    ("m,mode", "how to work", cxxopts::value<std::string>()->default_value("balanced"))
    ("I,search", "directories to search", cxxopts::value<std::vector<std::string>>())
    ("L,level", "levels to enable", cxxopts::value<std::vector<int>>())
    ("j,jobs", "parallel jobs", cxxopts::value<int>()->default_value("1"))
    ("t,tag", "a label for the run", cxxopts::value<std::string>())
    ("dry-run", "do nothing")
    ("debug", "print debugging output")
    ("timeout", "seconds to wait", cxxopts::value<double>())
    ("retries", "how often to retry", cxxopts::value<int>())
    ("prefix", "install prefix", cxxopts::value<std::string>())
    ("user", "user to run as", cxxopts::value<std::string>())
    ("offset", "start offset", cxxopts::value<long>())
    ("color", "when to colour the output", cxxopts::value<std::string>()->default_value("auto"));
  return o;
}

void fail(const char *what) {
  std::fprintf(stderr, "bench: %s\n", what);
  std::exit(EXIT_FAILURE);
}

void parse(cxxopts::Options &o, int argc, char **argv, Values &v) {
  cxxopts::ParseResult r = o.parse(argc, argv);
  if (r.count("help") || r.count("version")) std::exit(EXIT_SUCCESS);
  if (!r.count("output")) fail("'--output' ('-o') option required");
  v.verbose = r.count("verbose") > 0;
  v.quiet = r.count("quiet") > 0;
  if ((v.count_given = r.count("count") > 0)) v.count = r["count"].as<int>();
  if ((v.size_given = r.count("size") > 0)) v.size = r["size"].as<long>();
  if ((v.ratio_given = r.count("ratio") > 0)) v.ratio = r["ratio"].as<double>();
  if ((v.name_given = r.count("name") > 0)) v.name = r["name"].as<std::string>();
  v.output = r["output"].as<std::string>();
  const std::string &mode = r["mode"].as<std::string>();
  if (mode == "fast") v.mode = 0;
  else if (mode == "slow") v.mode = 1;
  else if (mode == "balanced") v.mode = 2;
  else fail("invalid argument for option '--mode'");
  if (r.count("search")) v.search = r["search"].as<std::vector<std::string>>();
  if (r.count("level")) v.level = r["level"].as<std::vector<int>>();
  v.jobs = r["jobs"].as<int>();
  if ((v.tag_given = r.count("tag") > 0)) v.tag = r["tag"].as<std::string>();
  v.dry_run = r.count("dry-run") > 0;
  v.debug = r.count("debug") > 0;
  if ((v.timeout_given = r.count("timeout") > 0)) v.timeout = r["timeout"].as<double>();
  if ((v.retries_given = r.count("retries") > 0)) v.retries = r["retries"].as<int>();
  if ((v.prefix_given = r.count("prefix") > 0)) v.prefix = r["prefix"].as<std::string>();
  if ((v.user_given = r.count("user") > 0)) v.user = r["user"].as<std::string>();
  if ((v.offset_given = r.count("offset") > 0)) v.offset = r["offset"].as<long>();
  v.color = r["color"].as<std::string>();
  if (v.color != "auto" && v.color != "always" && v.color != "never")
    fail("invalid argument for option '--color'");
}

int bench_argc;
char **bench_argv;
std::vector<const char *> search_ptrs;

bench_result result_of(const Values &v) {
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
  for (const std::string &s : v.search) search_ptrs.push_back(s.c_str());
  r.search_n = v.search.size();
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

long reuse_round(void *ctx) {
  Values v;
  parse(*static_cast<cxxopts::Options *>(ctx), bench_argc, bench_argv, v);
  return (long)v.search.size();
}

long setup_round(void *) {
  cxxopts::Options o = make_options();
  Values v;
  parse(o, bench_argc, bench_argv, v);
  return (long)v.search.size();
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3 || std::string(argv[1]) != "argv") {
    std::fprintf(stderr, "usage: %s argv FILE\n", argv[0]);
    return 2;
  }
  bench_argv = bench_read_args(argv[2], &bench_argc);
  try {
    cxxopts::Options o = make_options();
    Values v;
    parse(o, bench_argc, bench_argv, v);
    bench_result r = result_of(v);
    bench_sum sum = bench_checksum(&r);
    double budget = bench_budget();
    double reuse = bench_time(reuse_round, &o, budget);
    double setup = bench_setup_wanted() ? bench_time(setup_round, nullptr, budget) : 0;
    bench_report(sum, bench_argc, reuse, setup);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
