// The option reference of the man page and the Markdown writer.
#include "reference.h"

#include <cstdint>

namespace {

bool is_heading(HelpEntryKind kind) {
  return kind == HelpEntryKind::section_heading || kind == HelpEntryKind::group_heading ||
         kind == HelpEntryKind::mode_heading;
}

}  // namespace

Reference build_reference(const DocProgram &program) {
  Reference ref;
  // Headings wait for something to head: a section heading of hidden options only, or a
  // group heading that the next heading replaces, is left out.
  std::vector<ReferenceItem> pending;
  auto flush = [&] {
    for (ReferenceItem &heading : pending) ref.items.push_back(std::move(heading));
    pending.clear();
  };
  // The option the next details text belongs to: in the hidden part or not, and where.
  bool last_hidden = false;
  size_t last = SIZE_MAX;

  for (const HelpEntry &entry : program.help.entries()) {
    if (!(entry.variants & HELP_DETAILED)) continue;
    if (is_heading(entry.kind)) {
      if (entry.kind == HelpEntryKind::section_heading) {
        pending.clear();
      } else {
        while (!pending.empty() && pending.back().heading_kind != HelpEntryKind::section_heading)
          pending.pop_back();
      }
      ReferenceItem heading;
      heading.kind = ReferenceItem::heading;
      heading.heading_kind = entry.kind;
      heading.in_section = entry.kind != HelpEntryKind::section_heading && entry.option->section_name.has_value();
      heading.name = entry.name;
      heading.body = entry.body;
      pending.push_back(std::move(heading));
      continue;
    }
    switch (entry.kind) {
      case HelpEntryKind::leading_text:
      case HelpEntryKind::trailing_text:
        if (paragraphs(entry.body).empty()) break;
        flush();
        ref.items.emplace_back();
        ref.items.back().body = entry.body;
        break;
      case HelpEntryKind::option_line:
        if (entry.hidden) {
          ref.hidden.push_back(ReferenceOption{&entry, {}});
          last_hidden = true;
          last = ref.hidden.size() - 1;
        } else {
          flush();
          ReferenceItem item;
          item.kind = ReferenceItem::option_entry;
          item.option.line = &entry;
          ref.items.push_back(std::move(item));
          last_hidden = false;
          last = ref.items.size() - 1;
        }
        break;
      case HelpEntryKind::details: {
        if (last == SIZE_MAX) break;
        ReferenceOption &owner = last_hidden ? ref.hidden[last] : ref.items[last].option;
        if (owner.line->option == entry.option) owner.details.push_back(entry.body);
        break;
      }
      default:
        break;
    }
  }
  return ref;
}
