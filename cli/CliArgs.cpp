/*
 * Sorts the words of a command line into a command, positional arguments and a map of options,
 * which the commands then read through the checked getters. ParseArgs accepts the names its caller
 * lists, and OnlyOptions narrows them to those of one command.
 */
#include "CliArgs.h"

#include <algorithm>

#include "IntegerText.h"
#include "SysExBytes.h"
#include "TextCodec.h"

namespace vexmora::cli {

int Args::Number(const std::string& name) const {
  auto it = options.find(name);
  if (it == options.end()) throw UsageError("--" + name + " is required");
  int32_t value = 0;
  // A negative number parses, so it needs its own test; callers cast the result to size_t.
  if (!TryReadInteger(it->second, value) || value < 0)
    throw UsageError("--" + name + " wants a whole number, not '" + it->second + "'");
  return value;
}

void Args::OnlyOptions(const std::vector<std::string>& allowed) const {
  for (const auto& [name, value] : options)
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
      throw UsageError(command + " takes no option --" + name);
}

std::filesystem::path Args::PathOf(const std::string& word) { return PathFromText(word); }

Args ParseArgs(const std::vector<std::string>& words, const std::vector<std::string>& valued,
               const std::vector<std::string>& flags) {
  Args args;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--help" || word == "-h") {
      // Parsing goes on after this, so a later unknown option still throws.
      args.help = true;
    } else if (word.rfind("--", 0) == 0) {
      const std::string name = word.substr(2);
      if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
        args.options[name] = "";
        continue;
      }
      if (std::find(valued.begin(), valued.end(), name) == valued.end()) throw UsageError("unknown option " + word);
      if (i + 1 >= words.size()) throw UsageError(word + " wants a value");
      // The next word is taken whatever it looks like: "--in --out" stores "--out" as the value of
      // "in". A repeated option keeps its last value.
      args.options[name] = words[++i];
    } else if (args.command.empty()) {
      // A lone "-" does not start with "--", so it can serve as a positional argument.
      args.command = word;
    } else {
      args.positional.push_back(word);
    }
  }
  return args;
}

int Args::Channel() const {
  if (!Has("channel")) return kFirstChannel;
  int32_t channel = 0;
  const std::string& text = options.at("channel");
  if (!TryReadInteger(text, channel) || channel < kFirstChannel || channel > kLastChannel)
    throw UsageError("--channel wants a channel from 1 to 16, not '" + text + "'");
  return channel;
}

}  // namespace vexmora::cli
