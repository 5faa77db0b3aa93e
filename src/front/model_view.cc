// The read-only view of the finished model.
#include "model_view.h"

#include <algorithm>

// Answers yes-or-no questions about a finished model from option pointers gathered once. The
// constructor walks the list a single time, filling a flat vector and a table keyed by mode name;
// option queries then scan the vector through any_option, while groups are read from the model
// itself. Results are not cached. The pointers are borrowed from the model's records, so an option
// removed from the model would leave them dangling.
ModelView::ModelView(const Registry &model) : model_(model) {
  options_.reserve(model.argwright_options.size());
  for (const auto &opt : model.argwright_options) {
    options_.push_back(opt.get());
    if (opt->mode_name) mode_options_[*opt->mode_name].push_back(opt.get());
  }
}

bool takes_argument(const argwright_option &opt) { return option_kind(opt.kind).takes_argument(); }

// Stops at the first match, and is false for a model without options.
template <typename Pred>
bool ModelView::any_option(Pred pred) const {
  return std::any_of(options_.begin(), options_.end(), [&](const argwright_option *opt) { return pred(*opt); });
}

bool ModelView::has_multiple_options() const {
  return any_option([](const argwright_option &o) { return o.is_multiple; });
}

bool ModelView::has_multiple_options_with_type() const {
  return any_option(
      [](const argwright_option &o) { return o.is_multiple && option_kind(o.kind).has_value_field(); });
}

// An option without an argument has no value, so its default has nowhere to go (and no
// union member to pass it in).
bool ModelView::has_multiple_options_with_default() const {
  return any_option([](const argwright_option &o) {
    return o.is_multiple && o.has_default && option_kind(o.kind).has_value_field();
  });
}

bool ModelView::has_multiple_options_string() const {
  return any_option(
      [](const argwright_option &o) { return o.is_multiple && option_kind(o.kind).family == KindFamily::text; });
}

bool ModelView::has_multiple_options_all_string() const {
  // Without this test, a model with no multiple option would give true, since the search below
  // finds no counterexample.
  if (!has_multiple_options()) return false;
  // Multiple options without an argument are passed over, so true does not by itself mean that a
  // multiple string option exists.
  return !any_option([](const argwright_option &o) {
    return o.is_multiple && option_kind(o.kind).takes_argument() && option_kind(o.kind).family != KindFamily::text;
  });
}

bool ModelView::has_options_with_type() const {
  return any_option([](const argwright_option &o) { return takes_argument(o); });
}

bool ModelView::has_options_with_mode() const {
  return any_option([](const argwright_option &o) { return o.mode_name.has_value(); });
}

bool ModelView::has_options_with_details(bool strict_hidden) const {
  return any_option([&](const argwright_option &o) { return o.details_text && !(strict_hidden && o.is_hidden); });
}

bool ModelView::has_required() const {
  if (any_option([](const argwright_option &o) { return o.is_required != 0; })) return true;
  // A required group counts even when none of its options is marked required.
  return std::any_of(groups().begin(), groups().end(),
                     [](const std::pair<const std::string, Group> &g) { return g.second.is_required; });
}

bool ModelView::has_dependencies() const {
  return any_option([](const argwright_option &o) { return o.depends_on.has_value(); });
}

bool ModelView::has_hidden_options() const {
  return any_option([](const argwright_option &o) { return o.is_hidden; });
}

bool ModelView::has_values() const {
  return any_option([](const argwright_option &o) { return o.accepted_values != nullptr; });
}

bool ModelView::has_option_named(const std::string &long_name) const {
  // An option without a long name never matches, not even an empty name, because an absent
  // optional differs from every string.
  return any_option([&](const argwright_option &o) { return o.long_name == long_name; });
}

// An option of the description named full-help or detailed-help is a help option like the
// automatic one, and prints through the same printer, which must then exist.
bool ModelView::has_full_help(bool strict_hidden, bool no_help) const {
  // Each setting rules out one half only: with strict_hidden set, an option named full-help still
  // gives true unless no_help is set too.
  return (!strict_hidden && has_hidden_options()) || (!no_help && has_option_named("full-help"));
}

bool ModelView::has_detailed_help(bool strict_hidden, bool no_help) const {
  // strict_hidden is passed down here, so a visible option with details is enough even when it is
  // set.
  return has_options_with_details(strict_hidden) || (!no_help && has_option_named("detailed-help"));
}
