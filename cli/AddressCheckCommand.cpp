#include "AddressCheckCommand.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "AddressCheck.h"
#include "CaptureApply.h"
#include "DataFolderLock.h"
#include "InstrumentLink.h"
#include "MidiErrors.h"
#include "ParameterTables.h"
#include "RecordSound.h"
#include "RowStatusMarks.h"
#include "ProgramLink.h"
#include "SysExBytes.h"

namespace vexmora::cli {

const char* const kAddressCheckHelp =
    "usage: vexmora-cli verify --device N [--data DIR] [--channel C]\n"
    "  Checks the address of every parameter whose place the record layout gives: sends it\n"
    "  another value, reads the instrument's program dump, and says per parameter whether\n"
    "  its own field took the value (confirmed), another one did (which), nothing changed,\n"
    "  or the instrument refused it (Data Load Error). Many parameters share each dump. At\n"
    "  the end the instrument's sound is sent back and read again. One line per parameter\n"
    "  that is not confirmed, then \"229 of 229 confirmed\". Parameters a dump does not\n"
    "  carry are not checked. The parameters confirmed are kept as such in AddressStatus.dat\n"
    "  beside Data2.dat (a confirmed one found wrong counts as a guess again), and the last\n"
    "  line counts them: \"Addresses: 229 confirmed, 12 learnt, 126 guessed\". Exit status 1\n"
    "  when the instrument sends no dump.\n";

namespace {

using Clock = std::chrono::steady_clock;

// The check over the link's ports: each message waits for its answer, each dump for the
// instrument's whole dump.
class PortCheckLink : public CheckLink {
 public:
  PortCheckLink(ProgramLink& link, int channel) : link_(link), channel_(channel) {}

  InstrumentAnswer Send(const std::vector<uint8_t>& message, std::chrono::milliseconds wait) override {
    const uint64_t completed = link_.answers.Completed(), loadErrors = link_.answers.LoadErrors(),
                   formatErrors = link_.answers.FormatErrors();
    SendAndWaitUntilOut(message);
    const Clock::time_point end = Clock::now() + wait;
    while (Clock::now() < end) {
      if (link_.answers.Completed() > completed) return InstrumentAnswer::Completed;
      if (link_.answers.LoadErrors() > loadErrors) return InstrumentAnswer::LoadError;
      if (link_.answers.FormatErrors() > formatErrors) return InstrumentAnswer::FormatError;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return InstrumentAnswer::None;
  }

  std::optional<ProgramRecord> Dump() override {
    while (link_.input.WaitingCount() > 0) link_.input.TakeEvent();  // what came before the request
    SendAndWaitUntilOut(BuildProgramDumpRequest(channel_));
    const Clock::time_point end = Clock::now() + kDumpWait;
    while (Clock::now() < end) {
      while (link_.input.WaitingCount() > 0) {
        const MidiEvent event = link_.input.TakeEvent();
        if (IsProgramDumpHeader(event.bytes.data(), event.bytes.size(), channel_))
          return ParseProgramDump(event.bytes.data(), event.bytes.size(), channel_);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
  }

 private:
  // Queues the message and waits until it has left: the output paces its messages by the
  // instrument's answers, so a wait for this one's answer counts from then, not from the
  // queue (a loaded machine held a dump request there past the dump's wait). A message that
  // does not leave in kLeaveLimit, or fails, is waited for no longer.
  void SendAndWaitUntilOut(const std::vector<uint8_t>& message) {
    const OutputStats before = link_.output.Stats();
    link_.output.SendSysEx(message.data(), message.size());
    const Clock::time_point end = Clock::now() + kLeaveLimit;
    while (Clock::now() < end) {
      const OutputStats now = link_.output.Stats();
      if (now.sent > before.sent || now.failed > before.failed) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // A cable takes 0.2 s for a dump.
  static constexpr std::chrono::seconds kDumpWait{2};
  static constexpr std::chrono::seconds kLeaveLimit{10};
  ProgramLink& link_;
  const int channel_;
};

}  // namespace

int RunAddressCheck(const Args& args, ProgramModel& model) {
  model.Channel = args.Channel();
  const RecordLayout& layout = LayoutOf(model);  // a layout that cannot be read is said before a port opens
  const std::vector<int> rows = RowsInRecord(model.Datagrid, layout);
  ProgramLink link;
  OpenDevice(link.input, link.output, ChosenDevice(args, link.input, link.output), model.Channel);
  PortCheckLink check(link, model.Channel);
  AddressCheckOptions options;
  options.channel = model.Channel;
  const AddressCheckResult result = CheckAddresses(model.Datagrid, layout, check, rows, options);
  link.output.Close();
  link.input.Close();
  for (const RowCheck& row : result.rows)
    if (row.status != AddressStatus::Confirmed)
      std::cout << "Row " << row.row << " (" << model.Datagrid.Cell(DefCol::Name, row.row)
                << "): " << StatusText(model.Datagrid, row) << '\n';
  // What it confirmed is kept with the tables, as the MIDI page's check keeps it.
  try {
    model.AddressStatus = ReadRowStatusesSettingAside(model.Data);
  } catch (const RowStatusFileError& e) {
    std::cerr << e.what() << '\n';
  }
  const std::vector<int> demoted = MarkCheckedRows(model.AddressStatus, model.Datagrid, result, FileStamp());
  // Not beside a running editor, which keeps the list it read and would write it over this one.
  const std::filesystem::path folder = LockedFolderOf(model.Data.changed);
  LockHolder holder;
  if (const std::optional<DataFolderLock> lock = DataFolderLock::Take(folder, "vexmora-cli verify", holder))
    WriteRowStatuses(model.Data, model.AddressStatus);
  else
    std::cerr << FolderInUseText(folder, holder)
              << "\nWhat the check confirmed is not kept: run the check from its MIDI page (\"Check Addresses\").\n";
  std::cout << CheckSummary(result) << DemotedText(model.Datagrid, demoted) << "; " << result.dumps << " dumps"
            << (result.restored ? "; the instrument's sound is back\n" : "\n");
  std::cout << "Addresses: " << RowStatusSummary(model.Datagrid, model.AddressStatus) << '\n';
  if (!result.restored) {
    std::cerr << "The instrument's sound differs from the one read before the check.\n";
    return 1;
  }
  return 0;
}

}  // namespace vexmora::cli
