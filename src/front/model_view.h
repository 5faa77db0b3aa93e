// A read-only view of the finished model: what every writer takes as its input.
//
// Build it once complete_model (model.h) has succeeded; it takes the option sequence and the
// mode table at construction, so a model changed afterwards needs a new view. The texts,
// groups and modes are read through it from the model it was built on, which must outlive it.
#ifndef ARGWRIGHT_MODEL_VIEW_H
#define ARGWRIGHT_MODEL_VIEW_H

#include <map>
#include <string>
#include <vector>

#include "model.h"

// The options of each mode, in list order; modes in name order, only those with options.
using ModeOptions = std::map<std::string, std::vector<const argwright_option *>>;

// Whether the option takes an argument on the command line.
bool takes_argument(const argwright_option &opt);

class ModelView {
 public:
  explicit ModelView(const Registry &model);

  // The options in list order, the automatic ones first.
  const std::vector<const argwright_option *> &options() const { return options_; }
  // Groups and modes in name order (byte-wise).
  const std::map<std::string, Group> &groups() const { return model_.argwright_groups; }
  const std::map<std::string, Mode> &modes() const { return model_.argwright_modes; }
  const ModeOptions &mode_options() const { return mode_options_; }
  // The commands of a program built around commands, in statement order; empty for any other
  // program. A command's own options, groups and modes are read through a view of its model.
  const std::vector<std::unique_ptr<Command>> &commands() const { return model_.commands; }
  bool has_commands() const { return !model_.commands.empty(); }

  // The texts of the description (and of --set-package and --set-version), in the form the
  // description gives them: C string-literal content with real line breaks. Absent when not given.
  const opt_text &package() const { return model_.argwright_package; }
  const opt_text &version() const { return model_.argwright_version; }
  const opt_text &purpose() const { return model_.argwright_purpose; }
  const opt_text &description() const { return model_.argwright_description; }
  const opt_text &usage() const { return model_.argwright_usage; }
  const opt_text &versiontext() const { return model_.argwright_versiontext; }
  // The description file; absent when it was read from standard input.
  const opt_text &input_filename() const { return model_.argwright_input_filename; }

  // Whether some option is multiple; of those, has a kind other than none; has a default
  // (and an argument to give it to); is a string option.
  bool has_multiple_options() const;
  bool has_multiple_options_with_type() const;
  bool has_multiple_options_with_default() const;
  bool has_multiple_options_string() const;
  // Some option is multiple, and every multiple option is a string option or takes no argument.
  bool has_multiple_options_all_string() const;
  // Some option takes an argument.
  bool has_options_with_type() const;
  bool has_options_with_mode() const;
  // Some option has a details text; with strict_hidden, hidden options do not count.
  bool has_options_with_details(bool strict_hidden) const;
  // Some option is required, or some group is.
  bool has_required() const;
  bool has_dependencies() const;
  bool has_hidden_options() const;
  bool has_values() const;
  bool has_option_named(const std::string &long_name) const;

  // Whether the full help and the detailed help are outputs of their own, besides the plain
  // help: the full help when some option is hidden (and hidden options are shown at all), the
  // detailed help when some option has details that count; either also when a help option of
  // that name exists and help options are handled (not no_help).
  bool has_full_help(bool strict_hidden, bool no_help) const;
  bool has_detailed_help(bool strict_hidden, bool no_help) const;

 private:
  template <typename Pred>
  bool any_option(Pred pred) const;

  const Registry &model_;
  std::vector<const argwright_option *> options_;
  ModeOptions mode_options_;
};

#endif
