// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/commandline.h"

#include <algorithm>
#include <optional>

namespace quillory::platform {

namespace {

// Rows of at most this many characters, which an 80-column terminal shows without breaking them.
constexpr std::size_t kColumns = 79;

bool IsNumber(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The row that names `arg`, as "--name" or, for an option with a value, "--name=VALUE".
std::optional<std::size_t> RowOf(std::span<const OptionDescription* const> descriptions,
                                 std::string_view arg) {
  for (std::size_t row = 0; row < descriptions.size(); ++row) {
    const OptionDescription& option = *descriptions[row];
    if (arg == option.name) return row;
    if (option.value != OptionValue::kNone && arg.size() > option.name.size() &&
        arg.starts_with(option.name) && arg[option.name.size()] == '=') {
      return row;
    }
  }
  return std::nullopt;
}

ParsedLine Wrong(ParsedLine line, std::string why, bool unknown = false) {
  line.error = std::move(why);
  line.unknown = unknown;
  return line;
}

// Reads the value of the option `option` at `args[i]` into `given`, moving `i` past an argument it
// takes; why it cannot, or empty.
std::string TakeValue(const OptionDescription& option, const std::vector<std::string>& args,
                      std::size_t& i, ParsedLine::Given& given) {
  const std::string& arg = args[i];
  const std::string name(option.name);
  if (arg.size() > option.name.size()) {
    given.value = arg.substr(option.name.size() + 1);
    if (given.value.empty() && option.value == OptionValue::kOptionalNumber) {
      return name + "= needs " + std::string(option.needs);
    }
  } else if (option.value == OptionValue::kOptionalNumber) {
    if (i + 1 < args.size() && IsNumber(args[i + 1])) {
      given.value = args[++i];
      given.value_apart = true;
    }
  } else if (option.value == OptionValue::kRequired) {
    if (i + 1 == args.size()) return name + " needs " + std::string(option.needs);
    given.value = args[++i];
    given.value_apart = true;
  }
  return {};
}

// The option as a usage shows it: "--pdf OUT", "--wrap [W]".
std::string Shown(const OptionDescription& option) {
  std::string shown(option.name);
  if (option.argument.empty()) return shown;
  shown += ' ';
  if (option.value == OptionValue::kOptionalNumber)
    return shown + "[" + std::string(option.argument) + "]";
  return shown + std::string(option.argument);
}

// `words` after `head`, broken before a word that would pass the last column; the rows after the
// first start at `indent`.
std::string Wrapped(std::string head, const std::vector<std::string>& words, std::size_t indent) {
  std::string text;
  std::string row = std::move(head);
  bool row_has_word = false;
  for (const std::string& word : words) {
    if (row_has_word && row.size() + 1 + word.size() > kColumns) {
      text += row + '\n';
      row = std::string(indent, ' ');
      row_has_word = false;
    }
    if (row_has_word || (!row.empty() && row.back() != ' ')) row += ' ';
    row += word;
    row_has_word = true;
  }
  return text + row + '\n';
}

// The words of `text` between single spaces: two spaces in a row keep an empty word between
// them, so that "Page  N" stays as it is.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  if (text.empty()) return words;
  std::size_t start = 0;
  for (std::size_t space; (space = text.find(' ', start)) != std::string_view::npos;
       start = space + 1) {
    words.emplace_back(text.substr(start, space - start));
  }
  words.emplace_back(text.substr(start));
  return words;
}

}  // namespace

const ParsedLine::Given* ParsedLine::Find(std::string_view name) const {
  const auto found =
      std::ranges::find_if(given, [&](const Given& option) { return option.name == name; });
  return found == given.end() ? nullptr : &*found;
}

ParsedLine ParseLine(std::span<const OptionDescription* const> descriptions,
                     const std::vector<std::string>& args,
                     const std::function<bool(std::size_t row, const std::string& value)>& apply,
                     LineStyle style) {
  ParsedLine line;
  line.options_end = args.size();
  // The two questions are answered whatever else the line holds.
  for (const std::string& arg : args) {
    if (arg == "--") break;
    for (std::size_t row = 0; row < descriptions.size(); ++row) {
      if (descriptions[row]->answers && arg == descriptions[row]->name) {
        line.answered = true;
        apply(row, {});
        return line;
      }
    }
  }
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_end) {
      line.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      line.options_end = i;
      continue;
    }
    const std::optional<std::size_t> row = RowOf(descriptions, arg);
    if (!row) {
      if (const std::size_t length = style.foreign ? style.foreign(arg) : 0; length > 0) {
        if (i + length > args.size()) return Wrong(std::move(line), arg + " needs a value");
        i += length - 1;
      } else if (arg.starts_with("--") || (style.one_dash && arg.size() > 1 && arg[0] == '-')) {
        return Wrong(std::move(line), "unknown option " + arg, true);
      } else {
        line.operands.push_back(arg);
      }
      continue;
    }
    const OptionDescription& option = *descriptions[*row];
    const std::string name(option.name);
    if (line.Has(option.name)) return Wrong(std::move(line), name + " given twice");
    ParsedLine::Given given;
    given.name = option.name;
    if (std::string why = TakeValue(option, args, i, given); !why.empty()) {
      return Wrong(std::move(line), std::move(why));
    }
    if (!apply(*row, given.value)) {
      return Wrong(std::move(line),
                   option.takes.empty()
                       ? name + " needs " + std::string(option.needs)
                       : name + " takes " + std::string(option.takes) + ", not " + given.value);
    }
    line.given.push_back(std::move(given));
  }
  for (const ParsedLine::Given& given : line.given) {
    const OptionDescription& option = *descriptions[*RowOf(descriptions, given.name)];
    if (!option.goes_with.empty() && !line.Has(option.goes_with)) {
      return Wrong(std::move(line),
                   std::string(option.name) + " goes with " + std::string(option.goes_with));
    }
  }
  return line;
}

std::string Usage(std::string_view program, std::span<const UsageForm> forms,
                  std::span<const OptionDescription* const> descriptions) {
  std::string text;
  for (const UsageForm& form : forms) {
    std::vector<std::string> words = Words(form.operands);
    for (const OptionDescription* option : descriptions) {
      if (form.takes && form.takes(*option)) words.push_back("[" + Shown(*option) + "]");
    }
    const std::string head = (text.empty() ? "usage: " : "       ") + std::string(program);
    text += Wrapped(head, words, head.size() + 1);
  }
  return text;
}

std::string OptionList(std::span<const OptionDescription* const> descriptions) {
  // The help lines start in one column, after the longest option but for one much longer, whose
  // help starts on the row below.
  constexpr std::size_t kWidest = 24;
  std::size_t widest = 0;
  for (const OptionDescription* option : descriptions) {
    const std::size_t width = Shown(*option).size();
    if (width <= kWidest) widest = std::max(widest, width);
  }
  const std::size_t column = 2 + widest + 2;
  std::string text;
  for (const OptionDescription* option : descriptions) {
    std::string head = "  " + Shown(*option);
    if (head.size() + 2 > column) {
      text += head + '\n';
      head.clear();
    }
    head.resize(column, ' ');
    std::vector<std::string> words = Words(option->help);
    if (!option->goes_with.empty()) {
      words.insert(words.begin(), {"with", std::string(option->goes_with) + ":"});
    }
    text += Wrapped(head, words, column);
  }
  return text;
}

}  // namespace quillory::platform
