// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillory::platform {

// A program's options as one table: each row names an option, its value, its line of --help and
// what it sets. The command line is read from the table, and the usage and the option list of
// --help are written from it, so that a new option is one row and the texts cannot forget it.

// How an option takes its value.
enum class OptionValue {
  kNone,            // "--name" alone; "--name=..." is no option of the table
  kRequired,        // "--name VALUE" or "--name=VALUE"
  kOptionalNumber,  // "--name", "--name=VALUE", or "--name N" when the next argument is digits
};

// What a row says of its option, whatever it sets.
struct OptionDescription {
  std::string_view name = {};      // "--wrap"
  std::string_view argument = {};  // the value as the usage names it ("W", "OUT"); empty for none
  OptionValue value = OptionValue::kNone;
  std::string_view help = {};  // what it does, as --help lists it
  // A value the option refuses is told as "NAME takes TAKES, not VALUE"; without `takes`, as a
  // missing one: "NAME needs NEEDS".
  std::string_view takes = {};
  std::string_view needs = {};
  // The option goes with this other one only ("--booklet"): given without it, it is wrong.
  std::string_view goes_with = {};
  // --help and --version: answered wherever they stand before "--", whatever else the line holds.
  bool answers = false;
};

// The two questions every program answers, as rows.
inline constexpr OptionDescription kHelpOption{
    .name = "--help", .help = "show this help and exit", .answers = true};
inline constexpr OptionDescription kVersionOption{
    .name = "--version", .help = "show the version and exit", .answers = true};

// A row of a table whose options set a `Target`: `apply` stores the value (empty for an option
// without one), or returns false when the option does not take it.
template <typename Target>
struct Option {
  OptionDescription description;
  bool (*apply)(Target& target, const std::string& value);
};

// What was given, and what was left, of a command line.
struct ParsedLine {
  struct Given {
    std::string_view name = {};
    std::string value;
    bool value_apart = false;  // taken from the argument after the option's
  };
  // An answering option (--help, --version) was met and applied; nothing else was read.
  bool answered = false;
  // Why the line is wrong, or empty; `unknown` when that is an option no row names.
  std::string error;
  bool unknown = false;
  std::vector<std::string> operands;
  std::vector<Given> given;
  // The place of the "--" that ends the options, or the argument count without one.
  std::size_t options_end = 0;

  // The option `name` as given, or nothing.
  const Given* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
};

// How a program tells its options from its operands, beyond its table.
struct LineStyle {
  // An argument of one dash and more ("-x") is an option too, not an operand.
  bool one_dash = false;
  // Options that belong to someone else (Qt's), passed over: how many arguments the one at `arg`
  // takes, itself included; 0 when it is none of them.
  std::size_t (*foreign)(std::string_view arg) = nullptr;
};

// Reads `args` (those after the program's name) by the rows `descriptions`; `apply` stores row
// `row`'s value. "--" ends the options: everything after it is an operand. The first wrong argument
// ends the reading, with the error said.
ParsedLine ParseLine(std::span<const OptionDescription* const> descriptions,
                     const std::vector<std::string>& args,
                     const std::function<bool(std::size_t row, const std::string& value)>& apply,
                     LineStyle style = {});

template <typename Target>
std::vector<const OptionDescription*> Descriptions(std::span<const Option<Target>> table) {
  std::vector<const OptionDescription*> descriptions;
  for (const Option<Target>& row : table) descriptions.push_back(&row.description);
  return descriptions;
}

// Reads `args` by `table` into `target`.
template <typename Target>
ParsedLine ParseOptions(std::span<const Option<Target>> table, const std::vector<std::string>& args,
                        Target& target, LineStyle style = {}) {
  return ParseLine(
      Descriptions(table), args,
      [&](std::size_t row, const std::string& value) { return table[row].apply(target, value); },
      style);
}

// One way of calling the program as its usage shows it: the operands, then in brackets each
// option that `takes` says the form takes, in the table's order.
struct UsageForm {
  std::string_view operands;
  bool (*takes)(const OptionDescription& option) = nullptr;  // none for a form without options
};

// "usage: PROGRAM FORM" for each form, one a line, wrapped within 79 columns.
std::string Usage(std::string_view program, std::span<const UsageForm> forms,
                  std::span<const OptionDescription* const> descriptions);

// The options as --help lists them, one a row: each with its argument, its help beside it (after
// "with --booklet:" for one that goes with another).
std::string OptionList(std::span<const OptionDescription* const> descriptions);

}  // namespace quillory::platform
