// The tool's own parser in the tree is exactly what the tool generates from
// src/tools/cmdline.awd, and the companion's parser, the completions and the man
// pages' OPTIONS parts are what the tools write from their descriptions.
#include <gtest/gtest.h>

#include "e2e.h"

namespace {

// The banner names the generator's version, which changes with every release.
std::string without_version(std::string text) {
  const std::string mark = "argwright version ";
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
    size_t end = text.find('\n', at);
    text.erase(at + mark.size(), end - at - mark.size());
  }
  return text;
}

TEST(Bootstrap, CommittedParserIsWhatTheToolGenerates) {
  awtest::TempDir dir;
  const std::string src = std::string(ARGWRIGHT_SOURCE_DIR) + "/src/tools/";
  dir.write("cmdline.awd", awtest::read_file(src + "cmdline.awd"));
  awtest::RunResult r = awtest::run_tool({"-i", "cmdline.awd"}, "", dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char *file : {"cmdline.h", "cmdline.c"})
    EXPECT_EQ(awtest::lines(without_version(dir.read(file))),
              awtest::lines(without_version(awtest::read_file(src + file))))
        << file << " differs from what the tool generates: rebuild the target regenerate_cmdline";
}

TEST(Bootstrap, CommittedDocumentsAreWhatTheToolsWrite) {
  awtest::TempDir dir;
  const std::string source = ARGWRIGHT_SOURCE_DIR;
  awtest::RunResult r = awtest::run({ARGWRIGHT_CMAKE_COMMAND, std::string("-DARGWRIGHT=") + ARGWRIGHT_TOOL,
                                     std::string("-DARGWRIGHT_DOC=") + ARGWRIGHT_DOC_TOOL, "-DSOURCE_DIR=" + source,
                                     "-DOUT_DIR=" + dir.path(), "-P", source + "/cmake/ArgwrightOwnDocs.cmake"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  for (const char *file : {"src/tools/argwright-doc/doc_cmdline.h", "src/tools/argwright-doc/doc_cmdline.c",
                           "contrib/bash-completion/argwright",
                           "contrib/bash-completion/argwright-doc", "contrib/zsh/_argwright", "contrib/zsh/_argwright-doc",
                           "contrib/fish/argwright.fish", "contrib/fish/argwright-doc.fish", "docs/argwright.1",
                           "docs/argwright-doc.1"})
    EXPECT_EQ(awtest::lines(without_version(dir.read(file))),
              awtest::lines(without_version(awtest::read_file(source + "/" + file))))
        << file << " differs from what the tools write: rebuild the target regenerate_docs";
}

}  // namespace
