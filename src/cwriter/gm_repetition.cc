// Negatable flags, last-one-wins options, values kept whole and extra words refused: the
// switches of their fragments and the rows of their tables.
#include "gm_repetition.h"

#include "gm.h"
#include "model_repetition.h"
#include "gm_private.h"

std::vector<std::pair<std::string, int>> long_option_rows(const std::vector<const argwright_option *> &options) {
  std::vector<std::pair<std::string, int>> rows;
  for (size_t i = 0; i < options.size(); ++i) rows.emplace_back(*options[i]->long_name, static_cast<int>(i));
  // The row is built before it is added, so a "no-" form gets its own place as its number: after
  // five options, the first negatable flag's form is row 5, the next one's row 6.
  for (const argwright_option *opt : options)
    if (opt->negatable) rows.emplace_back(negated_name(*opt), static_cast<int>(rows.size()));
  return rows;
}

void CmdlineParserCreator::set_repetition_flags() {
  source_.has_negatable = source_.has_repeatable = source_.has_no_split = false;
  for (const argwright_option *opt : options_) {
    source_.has_negatable = source_.has_negatable || opt->negatable;
    // A negatable flag counts as repeatable even when last_wins is unset, so it alone also turns
    // on has_properties below.
    source_.has_repeatable = source_.has_repeatable || opt->negatable || opt->last_wins;
    source_.has_no_split = source_.has_no_split || opt->no_split;
  }
  source_.has_properties = source_.has_repeatable || source_.has_no_split;
  // Unnamed options take the extra words, so the refusal gives way to them.
  source_.refuse_extra_args = settings_.refuse_extra_args && !settings_.unnamed_options;
}

void CmdlineParserCreator::bind_repetition_tables() {
  properties_.clear();
  negatable_.clear();
  for (size_t i = 0; i < options_.size(); ++i) {
    const argwright_option &opt = *options_[i];
    // One bit for each property: a negatable flag is 1, an option with last_wins and no_split is 2
    // | 4 = 6.
    properties_.push_back((opt.negatable ? 1 : 0) | (opt.last_wins ? 2 : 0) | (opt.no_split ? 4 : 0));
    if (opt.negatable) negatable_.push_back(static_cast<int>(i));
  }
  source_.properties_rows = properties_.size();
  source_.properties = [this](size_t r, c_source_gen_class::properties_row &row) {
    fill_last_number(properties_, r, row);
  };
  // Both tables read negatable_, so row r of each speaks of the same flag. The callbacks read the
  // members when a row is rendered, so the lists must stay as they are until then.
  source_.negations_rows = source_.negated_rows = negatable_.size();
  source_.negations = [this](size_t r, c_source_gen_class::negations_row &row) {
    row.name = negated_name(*options_[negatable_[r]]);
    row.option = std::to_string(negatable_[r]);
  };
  source_.negated = [this](size_t r, c_source_gen_class::negated_row &row) {
    row.name = negated_name(*options_[negatable_[r]]);
    row.value = std::to_string(256 + r);  // NEGATION_VALUE and up
  };
}
