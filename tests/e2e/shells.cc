// Completions asked of the shells.
#include "shells.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace awtest {

namespace {

namespace fs = std::filesystem;

// What a shell offers, made comparable across shells: quoting backslashes removed (bash and
// zsh give the words as they go on the line, fish as they are), the directories of cwd given
// a '/', fish's "--name=" forms of an option left out, and what comes before '=' in a
// "--name=value" word the line ends with.
Candidates normalised(const std::vector<std::string> &raw, const std::string &line, const std::string &cwd,
                      bool quoted) {
  Candidates out;
  const std::string last = line.substr(line.rfind(' ') + 1);
  for (std::string c : raw) {
    if (c.empty()) continue;
    if (quoted) {
      std::string unquoted;
      for (size_t i = 0; i < c.size(); ++i) {
        if (c[i] == '\\' && i + 1 < c.size()) ++i;
        unquoted += c[i];
      }
      c = unquoted;
    }
    if (last.rfind("--", 0) == 0 && last.find('=') != std::string::npos &&
        c.rfind(last.substr(0, last.find('=') + 1), 0) == 0)
      c = c.substr(last.find('=') + 1);
    else if (c.rfind("--", 0) == 0 && c.back() == '=')
      continue;
    if (c.back() != '/' && fs::is_directory(cwd + "/" + c)) c += '/';
    out.insert(c);
  }
  return out;
}

std::vector<std::vector<std::string>> split_blocks(const std::string &out, const std::string &mark) {
  std::vector<std::vector<std::string>> blocks(1);
  for (std::string line : awtest::lines(out)) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (line == mark)
      blocks.emplace_back();
    else
      blocks.back().push_back(line);
  }
  blocks.pop_back();
  return blocks;
}

// zsh: an interactive zsh in a pseudo-terminal (zpty) loads the completion from the directory
// fpath_dir with compinit; for each line the keys are typed, then TAB, and a compadd that
// records what it is asked to add writes the candidates; the line as completed is kept too.
// A first line warms the completion system up: the first TAB of a new shell offers nothing.
const char kZshHarness[] = R"(zmodload zsh/zpty || exit 3
fpath_dir=$1 work=$2
shift 2
zpty z zsh -f -i || exit 4
zpty -w z "fpath=($fpath_dir \$fpath); autoload -Uz compinit; compinit -u -D; LISTMAX=100000"
zpty -w z 'compadd() { local a; for a; do [[ $a == -- ]] && break; [[ $a == -[OAD]* ]] && { builtin compadd "$@"; return; }; done; local -a got; builtin compadd -A got "$@"; (( $#got )) && print -rl -- $got >> $OUT; builtin compadd "$@"; }'
zpty -w z 'dump-buffer() { print -r -- "$BUFFER" > $OUT.line }; zle -N dump-buffer; bindkey "^X^D" dump-buffer'
i=0
for line in "true " "$@"; do
  zpty -w z "OUT=$work/$i; : > \$OUT"
  zpty -w -n z "$line"$'\t\C-x\C-d\C-u'
  zpty -w z "print done > $work/$i.done"
  for ((t = 0; t < 400; t++)); do
    [[ -e $work/$i.done ]] && break
    zpty -r -t z junk 2>/dev/null
    sleep 0.025
  done
  [[ -e $work/$i.done ]] || { print -r "no completion for: $line" >&2; exit 5; }
  i=$((i + 1))
done
zpty -d z
)";

}  // namespace

// bash: the completion function called with COMP_WORDS split as bash splits a line (at
// blanks, and around '='), COMPREPLY printed; with bash-completion loaded first or not.
std::vector<Candidates> bash_complete(const std::string &script, const std::string &function,
                                      const std::vector<std::string> &lines, bool with_bash_completion,
                                      const std::string &cwd) {
  std::string run = with_bash_completion ? "source /usr/share/bash-completion/bash_completion || exit 9\n" : "";
  run +=
      "compopt() { while (($#)); do [[ $1 == -o ]] && flags+=\" $2\"; shift; done; return 0; }\n"
      "source '" +
      script +
      "' || exit 8\n"
      "complete_words() {\n"
      "  flags= COMP_WORDS=(\"$@\") COMP_CWORD=$(($# - 1)) COMPREPLY=()\n"
      "  " +
      function +
      "\n"
      "  local r\n"
      "  for r in \"${COMPREPLY[@]}\"; do\n"
      "    [[ $flags == *filenames* && -d $r ]] && r+=/\n"
      "    printf '%s\\n' \"$r\"\n"
      "  done\n"
      "  echo '<<end>>'\n"
      "}\n";
  for (const std::string &line : lines) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
      for (size_t eq; (eq = word.find('=')) != std::string::npos; word = word.substr(eq + 1)) {
        if (eq) words.push_back(word.substr(0, eq));
        words.push_back("=");
      }
      if (!word.empty()) words.push_back(word);
    }
    if (line.back() == ' ') words.push_back("");
    run += "complete_words";
    for (const std::string &w : words) run += " '" + w + "'";
    run += "\n";
  }
  RunResult r = awtest::run({"bash", "--norc", "--noprofile", "-c", run}, "", cwd);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::vector<Candidates> out;
  std::vector<std::vector<std::string>> blocks = split_blocks(r.out, "<<end>>");
  for (size_t i = 0; i < lines.size() && i < blocks.size(); ++i)
    out.push_back(normalised(blocks[i], lines[i], cwd, true));
  return out;
}

ZshResult zsh_complete(const std::string &fpath_dir, const std::vector<std::string> &lines,
                       const std::string &cwd) {
  awtest::TempDir work;
  work.write("harness.zsh", kZshHarness);
  std::vector<std::string> argv{
      "env", "HOME=" + work.path(), "zsh", "-f", work.file("harness.zsh"), fpath_dir, work.path()};
  argv.insert(argv.end(), lines.begin(), lines.end());
  RunResult r = awtest::run(argv, "", cwd);
  EXPECT_EQ(r.status, 0) << r.err;
  ZshResult out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    std::vector<std::string> raw;
    if (awtest::file_exists(work.file(n)))
      for (std::string l : awtest::lines(work.read(n))) raw.push_back(l.substr(0, l.size() - (l.back() == '\n')));
    out.candidates.push_back(normalised(raw, lines[i], cwd, true));
    std::string completed = awtest::file_exists(work.file(n + ".line")) ? work.read(n + ".line") : "";
    if (!completed.empty() && completed.back() == '\n') completed.pop_back();
    out.completed.push_back(completed);
  }
  return out;
}

// fish: complete -C for each line, in one fish that sourced the script.
std::vector<Candidates> fish_complete(const std::string &script, const std::vector<std::string> &lines,
                                      const std::string &cwd) {
  awtest::TempDir home;
  std::vector<std::string> argv{"env",
                                "HOME=" + home.path(),
                                "XDG_CONFIG_HOME=" + home.path(),
                                "XDG_DATA_HOME=" + home.path(),
                                "fish",
                                "--no-config",
                                "-c",
                                "source '" + script +
                                    "'; or exit 8\n"
                                    "for line in $argv; complete -C $line; echo '<<end>>'; end"};
  argv.insert(argv.end(), lines.begin(), lines.end());
  RunResult r = awtest::run(argv, "", cwd);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::vector<Candidates> out;
  std::vector<std::vector<std::string>> blocks = split_blocks(r.out, "<<end>>");
  for (size_t i = 0; i < lines.size() && i < blocks.size(); ++i) {
    std::vector<std::string> raw;
    for (const std::string &l : blocks[i]) raw.push_back(l.substr(0, l.find('\t')));
    out.push_back(normalised(raw, lines[i], cwd, false));
  }
  return out;
}

}  // namespace awtest
