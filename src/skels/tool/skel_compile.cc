// argwright_skelc: the build step that embeds a fragment template. Writes <f>_skel.inc with
// the text of <f>.skel as <f>_skel_data and the program the engine makes of it, so that the
// tool never parses its fragments at run time.
//
//   argwright_skelc OUT NAME SKEL...
//
// NAME's own file is among the SKEL files; the others are what its $include$ places may
// name. As in the text-only embedding (cmake/embed_skel.cmake), the file's final newline is
// not part of the fragment and a file without one is refused. A malformed fragment stops
// the build with the engine's own message.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "skel.h"

namespace {

std::string base_name(const std::string &path) {
  const std::string::size_type slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string::size_type dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUT NAME SKEL...\n", argv[0]);
    return 2;
  }
  const std::string out_path = argv[1];
  const std::string name = argv[2];
  // Texts and names stay alive until the end: the engine keeps their addresses.
  std::vector<std::unique_ptr<std::string>> texts, names;
  const std::string *own = nullptr;
  for (int i = 3; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
      return 1;
    }
    auto text = std::make_unique<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (text->empty() || text->back() != '\n') {
      std::fprintf(stderr, "%s: a fragment file must end with a newline\n", argv[i]);
      return 1;
    }
    text->pop_back();
    names.push_back(std::make_unique<std::string>(base_name(argv[i])));
    skel_register(names.back()->c_str(), text->c_str());
    if (*names.back() == name) own = text.get();
    texts.push_back(std::move(text));
  }
  if (!own) {
    std::fprintf(stderr, "%s: no file for fragment %s\n", argv[0], name.c_str());
    return 2;
  }

  std::ostringstream out;
  out << "// Generated from " << name << ".skel by argwright_skelc; do not edit.\n"
      << "#include \"skel.h\"\n\n"
      << "static const char " << name << "_skel_data[] = {\n  ";
  static const char hex[] = "0123456789abcdef";
  for (std::string::size_type i = 0; i < own->size(); ++i) {
    const unsigned char c = static_cast<unsigned char>((*own)[i]);
    out << "'\\x" << hex[c >> 4] << hex[c & 15] << "',";
    if (i % 16 == 15) out << "\n  ";
  }
  out << "'\\0'};\n";
  skel_write_program(name.c_str(), own->c_str(), out);

  std::ofstream file(out_path, std::ios::binary);
  file << out.str();
  file.close();
  if (!file) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], out_path.c_str());
    return 1;
  }
  return 0;
}
