// cxxopts on the bench workload: the same options, conversions, accepted values, required
// option and comma lists (cxxopts splits vector values at commas itself). "reuse" parses
// with one Options object; "setup" builds it anew every round. Values are read out of the
// parse result into plain variables, as a program would.
#include <cxxopts.hpp>

#include <string>
#include <vector>

#include "peer.h"

namespace {

// Parses an argument vector with cxxopts and copies the outcome into a Values. make_options
// declares the names and value types, and parse asks the ParseResult for each option by its long
// name. Checks that the table does not express, namely the required output and the accepted words
// of mode and color, are made by hand in parse. main fills in Peer's two function pointers first
// and then leaves the run to Peer's main.
cxxopts::Options make_options() {
  cxxopts::Options o("bench", "Parses a fixed workload of options.");
  // Entries without a value type are flags. Defaults are written as text and go through the
  // option's own conversion, hence "1" and not 1 for jobs.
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

void parse(cxxopts::Options &o, int argc, char **argv, Values &v) {
  cxxopts::ParseResult r = o.parse(argc, argv);
  if (r.count("help") || r.count("version")) std::exit(EXIT_SUCCESS);
  // The table cannot mark an option as required, so its count is tested here. This follows the
  // help and version test, so that those work without --output, and precedes the read of output
  // below, which has no default to fall back on.
  if (!r.count("output")) fail("'--output' ('-o') option required");
  v.verbose = r.count("verbose") > 0;
  v.quiet = r.count("quiet") > 0;
  // The assignment inside the condition records whether the option was given and guards the read:
  // as<T>() throws for an option with neither a value nor a default. T must match the type in
  // make_options.
  if ((v.count_given = r.count("count") > 0)) v.count = r["count"].as<int>();
  if ((v.size_given = r.count("size") > 0)) v.size = r["size"].as<long>();
  if ((v.ratio_given = r.count("ratio") > 0)) v.ratio = r["ratio"].as<double>();
  if ((v.name_given = r.count("name") > 0)) v.name = r["name"].as<std::string>();
  v.output = r["output"].as<std::string>();
  // mode, jobs and color are read without a count test because their defaults supply a value. The
  // reference points into r, which lives until parse returns.
  const std::string &mode = r["mode"].as<std::string>();
  if (mode == "fast") v.mode = 0;
  else if (mode == "slow") v.mode = 1;
  else if (mode == "balanced") v.mode = 2;
  else fail("invalid argument for option '--mode'");
  // Without this option v.search stays as the caller passed it, so an empty list depends on
  // receiving a fresh Values.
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

}  // namespace

int main(int argc, char **argv) {
  Peer<cxxopts::Options>::make = make_options;
  Peer<cxxopts::Options>::parse = parse;
  return Peer<cxxopts::Options>::main(argc, argv);
}
