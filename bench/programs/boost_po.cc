// Boost.Program_options on the bench workload: the same options, conversions, accepted
// values and required option. Boost keeps each occurrence of a multiple option as one text,
// so the comma lists are split (and the levels converted with Boost's lexical_cast) after
// the parse. "reuse" parses with one options_description; "setup" builds it every round.
#include <boost/lexical_cast.hpp>
#include <boost/program_options.hpp>

#include <string>
#include <vector>

#include "peer.h"

namespace po = boost::program_options;

namespace {

// Reads one argument vector through Boost and leaves the typed values in a Values. make_options
// declares the table, and parse stores the vector in a variables_map local to the call, so nothing
// in that map carries over to the next round. take separates typed values from defaults, split
// cuts the comma lists, and the words for mode and color are checked by hand afterwards. main sets
// Peer's two function pointers before it hands over control, an order to keep because Peer's main
// is given no other link to these functions.
po::options_description make_options() {
  po::options_description d("Options");
  d.add_options()
    ("help,h", "Print help and exit")
    ("version,V", "Print version and exit")
    ("verbose,v", "report what is done")
    ("quiet,q", "say nothing")
    ("count,c", po::value<int>(), "how many items")
    ("size,s", po::value<long>(), "size in bytes")
    ("ratio,r", po::value<double>(), "compression ratio")
    ("name,n", po::value<std::string>(), "name of the job")
    ("output,o", po::value<std::string>()->required(), "output file")
    ("mode,m", po::value<std::string>()->default_value("balanced"), "how to work")
    ("search,I", po::value<std::vector<std::string>>()->composing(), "directories to search")
    ("level,L", po::value<std::vector<std::string>>()->composing(), "levels to enable")
    ("jobs,j", po::value<int>()->default_value(1), "parallel jobs")
    ("tag,t", po::value<std::string>(), "a label for the run")
    ("dry-run", "do nothing")
    ("debug", "print debugging output")
    ("timeout", po::value<double>(), "seconds to wait")
    ("retries", po::value<int>(), "how often to retry")
    ("prefix", po::value<std::string>(), "install prefix")
    ("user", po::value<std::string>(), "user to run as")
    ("offset", po::value<long>(), "start offset")
    ("color", po::value<std::string>()->default_value("auto"), "when to colour the output");
  return d;
}

// An absent option and one filled in by default_value both give false and leave out untouched.
// as<T>() throws unless T is exactly the type given to po::value, so a field and its entry in
// make_options must change type together.
template <typename T>
bool take(const po::variables_map &vm, const char *name, T &out) {
  auto it = vm.find(name);
  if (it == vm.end() || it->second.defaulted()) return false;
  out = it->second.as<T>();
  return true;
}

// Appends to out, so repeated occurrences add up in order. "a,,b" gives "a", "" and "b", while
// "a," gives just "a", because start has then reached the end of the text.
void split(const std::string &list, std::vector<std::string> &out) {
  std::string::size_type start = 0, comma;
  while ((comma = list.find(',', start)) != std::string::npos) {
    out.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  if (start < list.size()) out.push_back(list.substr(start));
}

void parse(po::options_description &d, int argc, char **argv, Values &v) {
  po::variables_map vm;
  po::store(po::parse_command_line(argc, argv, d), vm);
  // notify is what enforces required(), so this test comes first; after it, --help without
  // --output would end in an exception instead of a normal exit.
  if (vm.count("help") || vm.count("version")) std::exit(EXIT_SUCCESS);
  po::notify(vm);
  v.verbose = vm.count("verbose") > 0;
  v.quiet = vm.count("quiet") > 0;
  v.count_given = take(vm, "count", v.count);
  v.size_given = take(vm, "size", v.size);
  v.ratio_given = take(vm, "ratio", v.ratio);
  v.name_given = take(vm, "name", v.name);
  v.output = vm["output"].as<std::string>();
  const std::string &mode = vm["mode"].as<std::string>();
  // The numbers follow the order fast, slow, balanced that bench_result.mode is defined by.
  if (mode == "fast") v.mode = 0;
  else if (mode == "slow") v.mode = 1;
  else if (mode == "balanced") v.mode = 2;
  else fail("invalid argument for option '--mode'");
  auto search = vm.find("search");
  if (search != vm.end())
    for (const std::string &list : search->second.as<std::vector<std::string>>())
      split(list, v.search);
  auto level = vm.find("level");
  if (level != vm.end()) {
    // All occurrences are gathered first so that the total is known: "-L 1,2 -L 3" gives three
    // texts and one reservation.
    std::vector<std::string> texts;
    for (const std::string &list : level->second.as<std::vector<std::string>>())
      split(list, texts);
    v.level.reserve(texts.size());
    for (const std::string &t : texts) v.level.push_back(boost::lexical_cast<int>(t));
  }
  v.jobs = vm["jobs"].as<int>();
  v.tag_given = take(vm, "tag", v.tag);
  v.dry_run = vm.count("dry-run") > 0;
  v.debug = vm.count("debug") > 0;
  v.timeout_given = take(vm, "timeout", v.timeout);
  v.retries_given = take(vm, "retries", v.retries);
  v.prefix_given = take(vm, "prefix", v.prefix);
  v.user_given = take(vm, "user", v.user);
  v.offset_given = take(vm, "offset", v.offset);
  v.color = vm["color"].as<std::string>();
  if (v.color != "auto" && v.color != "always" && v.color != "never")
    fail("invalid argument for option '--color'");
}

}  // namespace

int main(int argc, char **argv) {
  Peer<po::options_description>::make = make_options;
  Peer<po::options_description>::parse = parse;
  return Peer<po::options_description>::main(argc, argv);
}
