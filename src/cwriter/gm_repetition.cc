// Negatable flags, last-one-wins options, values kept whole and extra words refused: the
// switches of their fragments and the rows of their tables.
#include "gm_repetition.h"

#include "gm.h"
#include "model_repetition.h"
#include "gm_private.h"

std::vector<std::pair<std::string, int>> long_option_rows(const std::vector<const argwright_option *> &options) {
  std::vector<std::pair<std::string, int>> rows;
  for (size_t i = 0; i < options.size(); ++i) rows.emplace_back(*options[i]->long_name, static_cast<int>(i));
  for (const argwright_option *opt : options)
    if (opt->negatable) rows.emplace_back(negated_name(*opt), static_cast<int>(rows.size()));
  return rows;
}

void CmdlineParserCreator::set_repetition_flags() {
  has_negatable = has_repeatable = has_no_split = false;
  for (const argwright_option *opt : options_) {
    has_negatable = has_negatable || opt->negatable;
    has_repeatable = has_repeatable || opt->negatable || opt->last_wins;
    has_no_split = has_no_split || opt->no_split;
  }
  has_properties = has_repeatable || has_no_split;
  refuse_extra_args = settings_.refuse_extra_args && !settings_.unnamed_options;
}

void CmdlineParserCreator::bind_repetition_tables() {
  properties_.clear();
  negatable_.clear();
  for (size_t i = 0; i < options_.size(); ++i) {
    const argwright_option &opt = *options_[i];
    properties_.push_back((opt.negatable ? 1 : 0) | (opt.last_wins ? 2 : 0) | (opt.no_split ? 4 : 0));
    if (opt.negatable) negatable_.push_back(static_cast<int>(i));
  }
  properties_rows = properties_.size();
  properties = [this](size_t r, properties_row &row) { fill_last_number(properties_, r, row); };
  negations_rows = negated_rows = negatable_.size();
  negations = [this](size_t r, negations_row &row) {
    row.name = negated_name(*options_[negatable_[r]]);
    row.option = std::to_string(negatable_[r]);
  };
  negated = [this](size_t r, negated_row &row) {
    row.name = negated_name(*options_[negatable_[r]]);
    row.value = std::to_string(256 + r);  // NEGATION_VALUE and up
  };
}
