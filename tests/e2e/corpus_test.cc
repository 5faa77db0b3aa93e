// End-to-end over real-world descriptions (../shared/corpus beside the source tree, see its
// README; the tests skip, saying so, when it is missing): each one
// generates with the tool options it was written for, compiles without a warning with gcc and
// clang, as C and as C++, and the program built from it answers --help and --version, parses
// a typical command line of that program, saves the options (and, where the description asks
// for a configuration-file parser, reads them back to the same file) and rejects a bad
// command line. In a sanitizer build the programs run with ASan and UBSan; otherwise, when
// valgrind is installed, the runs are repeated under valgrind, which must find no error and
// no leak.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "e2e.h"

namespace {

struct CorpusCase {
  const char *name;                    // <name>.awd in the corpus
  std::vector<std::string> tool_args;  // the options the description was written for
  std::vector<std::string> cflags;     // what its build system would define, and main.c's switches
  const char *source;                  // the generated source's name
  const char *version_line;            // first line of --version and --help
  const char *usage;                   // the usage line of --help
  std::vector<std::string> typical;    // a command line the program's users would type
  const char *saved;                   // the options saved for it
  std::vector<std::string> bad;        // a command line that must be rejected
  const char *bad_message;             // the start of the message for it
};

std::ostream &operator<<(std::ostream &out, const CorpusCase &c) { return out << c.name; }

// clang-format off
const CorpusCase kCases[] = {
    {"pflask",
     {},
     {},
     "cmdline.c",
     "pflask 0.2",
     "Usage: pflask [OPTIONS]...",
     {"-r", "/srv/box", "-c", "/home", "-t", "box", "-m", "bind,/a,/b", "--mount=tmp,/tmp", "-n",
      "-nmacvlan,eth0", "-u", "nobody", "-e", "0,100000,65536", "-w", "-d", "-s", "FOO=1", "--setenv", "BAR=2",
      "-U", "-N", "-b", "-chown"},
     "caps=\"-chown\"\n"
     "chroot=\"/srv/box\"\n"
     "chdir=\"/home\"\n"
     "hostname=\"box\"\n"
     "mount=\"bind\"\n"
     "mount=\"/a\"\n"
     "mount=\"/b\"\n"
     "mount=\"tmp\"\n"
     "mount=\"/tmp\"\n"
     "netif\n"
     "netif=\"macvlan\"\n"
     "netif=\"eth0\"\n"
     "user=\"nobody\"\n"
     "user-map=\"0\"\n"
     "user-map=\"100000\"\n"
     "user-map=\"65536\"\n"
     "ephemeral\n"
     "detach\n"
     "setenv=\"FOO=1\"\n"
     "setenv=\"BAR=2\"\n"
     "no-userns\n"
     "no-netns\n",
     {"-w"},
     "./prog: '--ephemeral' ('-w') option depends on option 'chroot'"},
    {"rnacode",
     {"-F", "cmdline", "--unamed-opts", "--no-handle-version", "--no-handle-help", "--no-handle-error"},
     {"-DPACKAGE=\"RNAcode\"", "-DVERSION=\"0.3\"", "-DAW_NO_HANDLE_HELP", "-DAW_NO_HANDLE_VERSION",
      "-DAW_NO_HANDLE_ERROR", "-DAW_UNNAMED"},
     "cmdline.c",
     "RNAcode 0.3",
     "Usage: RNAcode [OPTIONS]... [FILES]...",
     {"-o", "out.txt", "-g", "-b", "-n", "100", "-p", "0.05", "--limit=hs,mm", "aln.maf"},
     "outfile=\"out.txt\"\n"
     "gtf\n"
     "best-only\n"
     "num-samples=\"100\"\n"
     "cutoff=\"0.05\"\n"
     "limit=\"hs,mm\"\n"
     "input: aln.maf\n",
     {"-n", "many"},
     "./prog: invalid numeric value: many"},
    {"vcf2multialign",
     {},
     {"-DVERSION=\"1.0\""},
     "cmdline.c",
     "vcf2multialign 1.0",
     "Usage: vcf2multialign --reference=filename.fa --variants=filename.vcf [...]",
     {"--reference=ref.fa", "-a", "calls.vcf", "--chunk-size=100", "--structural-variants=keep",
      "--compress-variants", "--variant-padding", "5", "--null-allele-seq=-"},
     "reference=\"ref.fa\"\n"
     "variants=\"calls.vcf\"\n"
     "chunk-size=\"100\"\n"
     "null-allele-seq=\"-\"\n"
     "structural-variants=\"keep\" # keep\n"
     "compress-variants\n"
     "variant-padding=\"5\"\n",
     {"--reference=ref.fa"},
     "./prog: '--variants' ('-a') option required"},
    {"mutilate",
     {},
     {"-x", "c", "-DAW_CONF"},  // the description names its source cmdline.cc; it is C all the same
     "cmdline.cc",
     "mutilate 0.1",
     "Usage: mutilate -s server[:port] [options]",
     {"-s", "host1", "-s", "host2:11211", "-q", "1000", "-t", "10", "-v", "-v", "-T", "4", "--search",
      "95:1000", "-a", "agent1", "-u", "0.1", "--scan=1000:10000:1000", "-B"},
     "verbose\n"
     "verbose\n"
     "server=\"host1\"\n"
     "server=\"host2:11211\"\n"
     "qps=\"1000\"\n"
     "time=\"10\"\n"
     "update=\"0.1\"\n"
     "threads=\"4\"\n"
     "blocking\n"
     "search=\"95:1000\"\n"
     "scan=\"1000:10000:1000\"\n"
     "agent=\"agent1\"\n",
     {"--qps=fast"},
     "./prog: invalid numeric value: fast"},
    {"diane",
     {},
     {"-DPACKAGE=\"diane\"", "-DVERSION=\"1.0\"", "-DAW_UNNAMED"},
     "cmdline.c",
     "diane 1.0",
     "Usage: diane [-h|--help] [-V|--version] [-mMODE|--mode=MODE]",
     {"-m", "freechoice", "-i", "net.owfn", "-o", "parts", "-v", "extra.owfn"},
     "mode=\"freechoice\" # freechoice\n"
     "input=\"net.owfn\"\n"
     "output=\"parts\"\n"
     "verbose\n"
     "input: extra.owfn\n",
     {"--mode=parallel"},
     "./prog: invalid argument, \"parallel\", for option `--mode' (`-m')"},
    {"candy",
     {},
     {"-DPACKAGE=\"candy\"", "-DVERSION=\"1.0\""},
     "cmdline.c",
     "candy 1.0",
     "Usage: candy [-h|--help] [-V|--version] [-iFILENAME|--input=FILENAME]",
     {"-i", "shop.og", "-o", "--costfile=shop.cf"},
     "input=\"shop.og\"\n"
     "output\n"
     "costfile=\"shop.cf\"\n",
     {"--input"},
     "./prog: option `--input' requires an argument"},
    {"anica",
     {},
     {"-DPACKAGE=\"anica\"", "-DVERSION=\"1.1\"", "-DAW_NO_HANDLE_ERROR", "-DAW_UNNAMED", "-DAW_CONF"},
     "cmdline.c",
     "anica 1.1",
     "Usage: anica [OPTIONS]... [FILE]...",
     {"--potentialPlaces=causal", "--activePlaces=none", "--oneActiveOnly", "-r", "--dotConfidence=high",
      "--lola=/opt/lola", "--unlabeledTransitions=low", "-v", "--stats", "net.owfn"},
     "potentialPlaces=\"causal\" # causal\n"
     "activePlaces=\"none\" # none\n"
     "oneActiveOnly\n"
     "resultFile\n"
     "dotConfidence=\"high\" # high\n"
     "lola=\"/opt/lola\"\n"
     "unlabeledTransitions=\"low\" # low\n"
     "verbose\n"
     "stats\n"
     "input: net.owfn\n",
     {"--modus=script"},
     "./prog: invalid argument, \"script\", for option `--modus'"},
    {"hyp2mat",
     {},
     {"-DPACKAGE=\"hyp2mat\"", "-DVERSION=\"0.0.17\"", "-DAW_UNNAMED"},
     "cmdline.c",
     "hyp2mat 0.0.17",
     "Usage: hyp2mat [-h] [ -o outfile ] [ -f pdf|csxcad ] [-n net]... [OPTIONS]... [-v] [infile]",
     {"-o", "board.m", "-f", "csxcad", "-n", "GND", "-n", "VCC", "-e", "4.5", "-x", "-1e-3", "--xmax=0.02", "-g",
      "5e-6", "-d", "-d", "-v", "board.hyp"},
     "output=\"board.m\"\n"
     "output-format=\"csxcad\" # csxcad\n"
     "net=\"GND\"\n"
     "net=\"VCC\"\n"
     "epsilonr=\"4.5\"\n"
     "xmin=\"-1e-3\"\n"
     "xmax=\"0.02\"\n"
     "grid=\"5e-6\"\n"
     "debug\n"
     "debug\n"
     "verbose\n"
     "input: board.hyp\n",
     {"--epsilonr=high"},
     "./prog: invalid numeric value: high"},
    {"gtypist",
     {},
     {"-DPACKAGE=\"gtypist\"", "-DVERSION=\"2.9\"", "-DAW_UNNAMED", "-DAW_CONF"},
     "cmdline.c",
     "gtypist 2.9",
     "Usage: gtypist [OPTIONS]... [SCRIPT]...",
     {"-b", "-e", "5.5", "-t", "-l", "TEST1", "--scoring=cpm", "-c", "7,0", "-q", "--banner-colors=1,2,3,4",
      "esp.typ"},
     "personal-best\n"
     "max-error=\"5.5\"\n"
     "term-cursor\n"
     "colours=\"7,0\"\n"
     "quiet\n"
     "start-label=\"TEST1\"\n"
     "banner-colors=\"1,2,3,4\"\n"
     "scoring=\"cpm\" # cpm\n"
     "input: esp.typ\n",
     {"--scoring=wps"},
     "./prog: invalid argument, \"wps\", for option `--scoring'"},
    {"coova-chilli",
     {},
     {"-DPACKAGE=\"coova-chilli\"", "-DVERSION=\"1.6\"", "-DAW_NO_HANDLE_HELP", "-DAW_NO_HANDLE_VERSION"},
     "cmdline.c",
     "coova-chilli 1.6",
     "Usage: coova-chilli [OPTIONS]...",
     {"-f", "-d", "-c", "/etc/chilli.conf", "--net=10.1.0.0/24", "--dhcpstart=10", "--dhcpend=200",
      "--dns1=10.1.0.1", "--radiusserver1=10.0.0.5", "--radiussecret=s3cret", "--uamport=3990", "--coaport=3799",
      "--macauth"},
     "fg\n"
     "debug\n"
     "conf=\"/etc/chilli.conf\"\n"
     "net=\"10.1.0.0/24\"\n"
     "dhcpstart=\"10\"\n"
     "dhcpend=\"200\"\n"
     "dns1=\"10.1.0.1\"\n"
     "radiusserver1=\"10.0.0.5\"\n"
     "radiussecret=\"s3cret\"\n"
     "coaport=\"3799\"\n"
     "uamport=\"3990\"\n"
     "macauth\n",
     {"--interval"},
     "./prog: option '--interval' requires an argument"},
    {"yubihsm-shell",
     {},
     {"-DPACKAGE=\"yubihsm-shell\"", "-DVERSION=\"2.4\""},
     "cmdline.c",
     "yubihsm-shell 2.4",
     "Usage: yubihsm-shell [OPTIONS]...",
     {"-a", "get-pseudo-random", "--action=blink-device", "--count", "64", "-p", "password", "--informat=base64",
      "-C", "http://127.0.0.1:12345", "-C", "yhusb://", "-i", "0x10", "--label="},
     "action=\"get-pseudo-random\" # get-pseudo-random\n"
     "action=\"blink-device\" # blink-device\n"
     "password=\"password\"\n"
     "object-id=\"0x10\"\n"
     "label=\"\"\n"
     "count=\"64\"\n"
     "informat=\"base64\" # base64\n"
     "connector=\"http://127.0.0.1:12345\"\n"
     "connector=\"yhusb://\"\n",
     {"--action=reboot"},
     "./prog: invalid argument, \"reboot\", for option `--action' (`-a')"},
};
// clang-format on

// One build of a description's program: a compiler, and C or C++.
struct Build {
  const char *compiler;
  bool as_cxx;
};

bool have_valgrind() {
  static const bool found = awtest::run({"sh", "-c", "command -v valgrind"}).status == 0;
  return found;
}

bool sanitizer_build() { return !awtest::build_c_flags().empty(); }

// Runs the program under valgrind; any memory error or lost block makes it exit with 99.
// Blocks still reachable at exit are no leak: after --help and --version the parser ends the
// process with the caller's structure still allocated, as a program's own exit would.
awtest::RunResult run_valgrind(const awtest::GeneratedProgram &p, const std::vector<std::string> &args) {
  std::vector<std::string> argv{"valgrind",
                                "-q",
                                "--error-exitcode=99",
                                "--leak-check=full",
                                "--show-leak-kinds=definite,indirect,possible",
                                "--errors-for-leak-kinds=definite,indirect,possible",
                                "./prog"};
  argv.insert(argv.end(), args.begin(), args.end());
  return awtest::run(argv, "", p.dir().path());
}

class Corpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(Corpus, GeneratesCompilesAndRuns) {
  if (std::string why = awtest::corpus_missing(); !why.empty()) GTEST_SKIP() << why;
  const CorpusCase &c = GetParam();
  const std::string awd = awtest::read_file(awtest::corpus_dir() + "/" + c.name + ".awd");
  const std::string main_c = awtest::read_file(ARGWRIGHT_SOURCE_DIR "/tests/e2e/corpus_main.c");
  const Build builds[] = {{"gcc", false}, {"clang", false}, {"gcc", true}, {"clang", true}};
  std::string first_source;
  for (const Build &b : builds) {
    SCOPED_TRACE(std::string(b.compiler) + (b.as_cxx ? " as C++" : " as C"));
    awtest::GeneratedProgram p;
    p.source_file = c.source;
    std::vector<std::string> cflags = c.cflags;
    if (b.as_cxx && cflags.size() >= 2 && cflags[0] == "-x") cflags.erase(cflags.begin(), cflags.begin() + 2);
    ASSERT_EQ(p.build(awd, c.tool_args, main_c, b.compiler, cflags, b.as_cxx), "");
    EXPECT_EQ(p.tool_result().out, "");
    EXPECT_EQ(p.tool_result().err, "");
    // The generated files do not depend on the compiler.
    std::string source = p.dir().read(c.source);
    if (first_source.empty()) first_source = source;
    EXPECT_EQ(source, first_source);

    awtest::RunResult help = p.run({"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind(std::string(c.version_line) + "\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find(std::string("\n") + c.usage), std::string::npos) << help.out;
    EXPECT_NE(help.out.find(" --version "), std::string::npos) << help.out;

    awtest::RunResult version = p.run({"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out.substr(0, version.out.find('\n') + 1), std::string(c.version_line) + "\n");

    awtest::RunResult typical = p.run(c.typical);
    EXPECT_EQ(typical.status, 0) << typical.err;
    EXPECT_EQ(typical.err, "");
    EXPECT_EQ(typical.out, c.saved);
    // The saved file holds exactly what the dump printed (the unnamed arguments aside).
    std::string dumped = typical.out.substr(0, typical.out.find("input: "));
    EXPECT_EQ(p.dir().read("saved.conf"), dumped);
    // Read back with the configuration-file parser and saved again, where there is one.
    const bool conf = std::find(c.cflags.begin(), c.cflags.end(), "-DAW_CONF") != c.cflags.end();
    EXPECT_EQ(conf, source.find("_config_file (const char *filename,") != std::string::npos);
    ASSERT_EQ(awtest::file_exists(p.dir().file("reread.conf")), conf);
    if (conf) {
      EXPECT_EQ(p.dir().read("reread.conf"), dumped);
    }

    awtest::RunResult bad = p.run(c.bad);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.rfind(c.bad_message, 0), 0u) << bad.err;
    // A sanitizer's report (a leak on the error path, say) comes after the message and ends
    // the program with the same status 1.
    EXPECT_EQ(bad.err.find("Sanitizer"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.err.find("runtime error"), std::string::npos) << bad.err;

    if (b.as_cxx || std::string(b.compiler) != "gcc" || sanitizer_build() || !have_valgrind()) continue;
    for (const auto &args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"}, c.typical, c.bad}) {
      awtest::RunResult v = run_valgrind(p, args);
      EXPECT_NE(v.status, 99) << v.err;
      EXPECT_EQ(v.err.find("=="), std::string::npos) << v.err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RealWorld, Corpus, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CorpusCase> &info) {
                           std::string name = info.param.name;
                           for (char &ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

// Inputs the generator's fuzz target found (tests/data/fuzz/generator): the tool accepts each and the source
// it writes compiles under the strict flags. A first line "#!" with letters gives the tool
// options, as for the generator fuzz target (fuzz/fuzz_generator.cc lists the letters).
std::vector<std::string> fuzz_tool_options(const std::string &text) {
  static const std::map<char, std::string> letters = {
      {'C', "--conf-parser"},    {'S', "--string-parser"},     {'G', "--include-getopt"},
      {'l', "--long-help"},      {'d', "--default-optional"},  {'u', "--unamed-opts"},
      {'n', "--no-handle-help"}, {'N', "--no-handle-version"}, {'e', "--no-handle-error"},
      {'s', "--strict-hidden"},  {'r', "--show-required"},     {'H', "--no-help"},
      {'V', "--no-version"},     {'g', "--gen-version"}};
  std::vector<std::string> options;
  if (text.compare(0, 2, "#!") != 0) return options;
  for (size_t i = 2; i < text.size() && text[i] != '\n'; ++i) {
    auto found = letters.find(text[i]);
    if (found != letters.end()) options.push_back(found->second);
  }
  return options;
}

TEST(FuzzRegressions, GeneratedSourcesCompile) {
  const std::string dir = ARGWRIGHT_SOURCE_DIR "/tests/data/fuzz/generator/";
  std::vector<std::string> names;
  if (DIR *d = opendir(dir.c_str())) {
    while (struct dirent *entry = readdir(d))
      if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    closedir(d);
  }
  ASSERT_FALSE(names.empty());
  for (const std::string &name : names) {
    SCOPED_TRACE(name);
    const std::string awd = awtest::read_file(dir + name);
    for (const char *compiler : {"gcc", "clang"}) {
      awtest::GeneratedProgram p;
      EXPECT_EQ(p.build(awd, fuzz_tool_options(awd), "int main(void) { return 0; }\n", compiler,
                        {"-DPACKAGE=\"p\"", "-DVERSION=\"1\""}),
                "");
    }
  }
}

}  // namespace
