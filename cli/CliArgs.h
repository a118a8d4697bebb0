#pragma once
// The command line of the companion: a command, its positional arguments and "--name value"
// options. Wrong usage is a UsageError (exit status 2).

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexmora::cli {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Args {
  std::string command;
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;  // "--device 2" gives {"device", "2"}, a flag an empty value
  bool help = false;

  bool Has(const std::string& name) const { return options.count(name) > 0; }
  // A positional argument or an option's value as the file it names.
  static std::filesystem::path PathOf(const std::string& word);
  // The option's value as a whole number at least 0; UsageError otherwise.
  int Number(const std::string& name) const;
  // --channel: the instrument's global MIDI channel, 1 to 16, by default 1; UsageError otherwise.
  int Channel() const;
  // Refuses an option that the command does not take.
  void OnlyOptions(const std::vector<std::string>& allowed) const;
};

// `words` are the arguments after the program's name (ProgramArguments), `valued` names the
// options that take a value, `flags` those that stand alone.
Args ParseArgs(const std::vector<std::string>& words, const std::vector<std::string>& valued,
               const std::vector<std::string>& flags = {});

}  // namespace vexmora::cli
