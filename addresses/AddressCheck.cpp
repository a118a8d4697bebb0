/*
 * Finds out which field of the instrument's program record a parameter address reaches, by sending
 * test values and comparing program dumps. CheckAddresses drives the run: the first dump becomes
 * the original sound, rows outside the record are judged by their answer alone, and the others go
 * out in batches of distinct values with one dump per batch. Rows that a batch leaves open go
 * through LookAlone, where each value gets a dump of its own. Session carries what these steps
 * share: the original record, the byte tallies and the run of unanswered messages. At the end the
 * original goes back, followed by the held values.
 */
#include "AddressCheck.h"

#include <algorithm>
#include <set>

#include "IntegerText.h"
#include "ParamChange.h"
#include "ParameterTables.h"
#include "SysExSender.h"
#include "ValueCodes.h"

namespace vexmora {

namespace {

constexpr size_t kAnswerLength = 6;

// A value row the record holds, with the values a test may give it.
struct Probe {
  // An index rather than a reference, because result.rows still grows while probes are gathered
  // and may move its elements.
  size_t index = 0;  // into the result's rows
  const RecordField* field = nullptr;
  int32_t low = 0, high = 0;
  // Needs high > low, which CheckAddresses ensures before it queues a probe; a range of 0 to 3
  // gives 3.
  size_t Choices() const { return static_cast<size_t>(high - low); }  // besides the current value
};

// Hands each message the table's send path builds to the link and keeps the answer.
class LinkSender : public SysExSender {
 public:
  LinkSender(CheckLink& link, std::chrono::milliseconds wait) : link_(link), wait_(wait) {}
  // Waits for the answer inside the call, so SendValue can read `answer` right after
  // SendParamChange.
  void SendSysEx(const uint8_t* bytes, size_t length) override {
    answer = link_.Send(std::vector<uint8_t>(bytes, bytes + length), wait_);
  }
  InstrumentAnswer answer = InstrumentAnswer::None;

 private:
  CheckLink& link_;
  const std::chrono::milliseconds wait_;
};

// Wraps the link for one run and tallies its traffic into the caller's result. It keeps
// references, so the table, layout, link, options and result must outlive it.
class Session {
 public:
  Session(const Table& Datagrid, const RecordLayout& layout, CheckLink& link, const AddressCheckOptions& options,
          AddressCheckResult& result)
      : Datagrid_(Datagrid), layout_(layout), link_(link), options_(options), result_(result) {}

  // The row's parameter change with `value`; an error of the table's send path comes back as its text.
  InstrumentAnswer SendValue(int row, int32_t value, std::string& problem) {
    // A fresh sender for each message, so an earlier answer cannot be taken for this one's.
    LinkSender sender(link_, AnswerWait());
    try {
      const std::string code = IsOptionRow(Datagrid_, row) ? EncodeOption(value) : EncodeScalar(value);
      SendParamChange(Datagrid_, row, code, options_.channel, sender);
    } catch (const Error& e) {
      // Nothing is counted on this path: a row that cannot be encoded leaves the run of unanswered
      // messages as it was and does not shorten later waits.
      problem = e.what();
      return InstrumentAnswer::None;
    }
    Count(kParamChangeLength, sender.answer);
    return sender.answer;
  }

  InstrumentAnswer SendMessage(const std::vector<uint8_t>& message) {
    const InstrumentAnswer answer = link_.Send(message, AnswerWait());
    Count(message.size(), answer);
    return answer;
  }

  ProgramRecord TakeDump() {
    ++result_.dumps;
    // The link makes the request itself, so its size is added here and not through Count.
    result_.bytesSent += BuildProgramDumpRequest(options_.channel).size();
    std::optional<ProgramRecord> record = link_.Dump();
    if (!record) {
      // Before the first dump nothing was sent, and there is no sound to send back.
      if (!original_)
        throw AddressCheckError(
            "The instrument sent no program dump when the address check asked for its sound; nothing was sent to it.");
      SendMessage(BuildProgramDump(*original_, options_.channel));
      throw AddressCheckError("The instrument sent no program dump during the address check; its sound was sent back.");
    }
    result_.bytesReceived += kProgramDumpLength;
    // Later dumps must not replace the first one, or test values would be restored as if they were
    // the original sound.
    if (!original_) original_ = record;
    return *record;
  }

  // The rows whose fields differ between two records.
  std::vector<int> ChangedRows(const ProgramRecord& before, const ProgramRecord& after) const {
    std::vector<int> rows;
    // The comparison goes through the layout's fields, so a difference in bits that no field
    // covers is not reported. CheckAddresses relies on the rows having a field when it
    // dereferences layout.ForRow for them.
    for (const RecordField& field : layout_.fields)
      if (field.InRecord() && ReadField(before, field) != ReadField(after, field)) rows.push_back(field.row);
    return rows;
  }

  // Needs one successful TakeDump before it; until then the optional is empty.
  const ProgramRecord& Original() const { return *original_; }

 private:
  void Count(size_t sent, InstrumentAnswer answer) {
    result_.bytesSent += sent;
    if (answer != InstrumentAnswer::None) result_.bytesReceived += kAnswerLength;
    // A single answer sets the run back to zero, and with it the long wait returns.
    unanswered_ = answer == InstrumentAnswer::None ? unanswered_ + 1 : 0;
  }

  // With kQuietAfter at 3, three messages without an answer wait 500 ms each and the fourth waits
  // only 20 ms.
  std::chrono::milliseconds AnswerWait() const { return unanswered_ >= kQuietAfter ? kQuietAnswerWait : kAnswerWait; }

  const Table& Datagrid_;
  const RecordLayout& layout_;
  CheckLink& link_;
  const AddressCheckOptions& options_;
  AddressCheckResult& result_;
  std::optional<ProgramRecord> original_;
  int unanswered_ = 0;  // messages in a row without an answer
};

// None is not a refusal: a silent instrument may still have taken the value, and the dump decides
// that.
bool IsRefusal(InstrumentAnswer answer) {
  return answer == InstrumentAnswer::LoadError || answer == InstrumentAnswer::FormatError;
}

// Gives as many pending probes as it can a test value of their own: no two alike, so that a
// field holding one names the row that sent it. The narrowest ranges choose first.
std::vector<std::pair<Probe, int32_t>> PlanBatch(std::vector<Probe>& pending, const ProgramRecord& current) {
  // A row with two values has one choice and must pick before a wide row uses it up. With A at
  // 0..1 and B at 0..9, both holding 0, A takes 1 and B takes 2; in the other order B would take 1
  // and A would have to wait for the next batch.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const Probe& a, const Probe& b) { return a.Choices() < b.Choices(); });
  std::set<int32_t> used;
  std::vector<std::pair<Probe, int32_t>> batch;
  std::vector<Probe> later;
  for (const Probe& probe : pending) {
    const int32_t now = ReadField(current, *probe.field);
    std::optional<int32_t> pick;
    for (int32_t v = probe.low; v <= probe.high && !pick; ++v)
      if (v != now && !used.count(v)) pick = v;
    if (pick) {
      used.insert(*pick);
      batch.emplace_back(probe, *pick);
    } else {
      // Left for a later batch, where `used` starts empty again. The first probe in the order
      // always finds a value, since its range holds at least two, so each batch shrinks `pending`
      // and the caller's loop ends.
      later.push_back(probe);
    }
  }
  pending = std::move(later);
  return batch;
}

std::string AnswerName(InstrumentAnswer answer) {
  return answer == InstrumentAnswer::FormatError ? "Data Format Error" : "Data Load Error";
}

void Refuse(RowCheck& check, InstrumentAnswer answer) {
  check.status = AddressStatus::Refused;
  check.detail = "answered " + AnswerName(answer) + " to " + std::to_string(check.testValue);
}

void MoveTo(RowCheck& check, std::vector<int> rows) {
  check.status = AddressStatus::MovedOther;
  check.movedTo = std::move(rows);
}

// One probe alone: what its test value does to the record. When nothing changes it tries a
// second value, since the field the address reaches may have held the first already.
void LookAlone(Session& session, const Probe& probe, ProgramRecord& current, RowCheck& check) {
  const int32_t now = ReadField(current, *probe.field);
  // The two tries in a range of 0..10 are 1 and 10 when the field holds 0, and 0 and 10 when it
  // holds 5. In a range of 0..1 holding 0 the first try is 1, already the top, so the second goes
  // back to 0.
  const int32_t first = now == probe.low ? probe.low + 1 : probe.low;
  for (const int32_t value : {first, first == probe.high ? now : probe.high}) {
    check.testValue = value;
    const InstrumentAnswer answer = session.SendValue(check.row, value, check.detail);
    if (IsRefusal(answer)) return Refuse(check, answer);
    const ProgramRecord after = session.TakeDump();
    std::vector<int> changed = session.ChangedRows(current, after);
    // The field must have held something else before; otherwise a second value equal to the one
    // already held would count as taken without any effect.
    const bool taken = ReadField(current, *probe.field) != value && ReadField(after, *probe.field) == value;
    // The caller shares `current`, so it moves on before the returns below: the next row is then
    // compared with what this one left behind.
    current = after;
    if (taken) {
      check.status = AddressStatus::Confirmed;
      return;
    }
    if (!changed.empty()) return MoveTo(check, std::move(changed));
    // Provisional: the second value may still turn this into another status.
    check.status = AddressStatus::NoEffect;
    if (answer == InstrumentAnswer::None) check.detail = "no answer";
  }
}

void CheckOutsideRecord(Session& session, const Table& Datagrid, const AddressCheckOptions& options, RowCheck& check) {
  const auto held = options.heldValues.find(check.row);
  if (held != options.heldValues.end()) {
    check.testValue = held->second;
  } else {
    // Zero when the range holds it, else the nearer end: 10..20 gives 10 and -8..-1 gives -1.
    check.testValue = std::clamp(0, ReadIntegerCell(Datagrid, DefCol::Low, check.row),
                                 ReadIntegerCell(Datagrid, DefCol::High, check.row));
    check.detail = "its value was not known; " + std::to_string(check.testValue) + " was sent";
  }
  // A separate string, since check.detail may already hold the note about the unknown value; a
  // send error then replaces that note.
  std::string problem;
  const InstrumentAnswer answer = session.SendValue(check.row, check.testValue, problem);
  if (!problem.empty()) {
    check.status = AddressStatus::Unsendable;
    check.detail = problem;
  } else if (IsRefusal(answer)) {
    Refuse(check, answer);
  } else {
    check.status = answer == InstrumentAnswer::Completed ? AddressStatus::Completed : AddressStatus::NoAnswer;
  }
}

}  // namespace

std::vector<int> ValueRows(const Table& Datagrid) {
  std::vector<int> rows;
  for (int r = 1; r <= ParameterCount(Datagrid); ++r)
    if (IsOptionRow(Datagrid, r) || IsScalarRow(Datagrid, r)) rows.push_back(r);
  return rows;
}

std::vector<int> RowsInRecord(const Table& Datagrid, const RecordLayout& layout) {
  std::vector<int> rows;
  for (int r : ValueRows(Datagrid)) {
    const RecordField* field = layout.ForRow(r);
    if (field && field->InRecord()) rows.push_back(r);
  }
  return rows;
}

AddressCheckResult CheckAddresses(const Table& Datagrid, const RecordLayout& layout, CheckLink& link,
                                  const std::vector<int>& rows, const AddressCheckOptions& options) {
  AddressCheckResult result;
  Session session(Datagrid, layout, link, options, result);
  ProgramRecord current = session.TakeDump();

  std::vector<Probe> pending;
  bool sentOutside = false;
  for (int row : rows) {
    if (!IsOptionRow(Datagrid, row) && !IsScalarRow(Datagrid, row)) continue;
    result.rows.emplace_back();
    result.rows.back().row = row;
    // Good for this pass only: the next emplace_back may move the rows.
    RowCheck& check = result.rows.back();
    const RecordField* field = layout.ForRow(row);
    if (!field || !field->InRecord()) {
      CheckOutsideRecord(session, Datagrid, options, check);
      sentOutside = true;
      continue;
    }
    Probe probe;
    probe.index = result.rows.size() - 1;
    probe.field = field;
    // A test value has to suit both the table's range and the field's: 0..127 in the table and
    // 0..63 in the field are tested within 0..63.
    probe.low = std::max(ReadIntegerCell(Datagrid, DefCol::Low, row), FieldLow(*field));
    probe.high = std::min(ReadIntegerCell(Datagrid, DefCol::High, row), FieldHigh(*field));
    if (probe.high <= probe.low) {
      check.status = AddressStatus::Untestable;
      check.detail = "its range holds one value";
      continue;
    }
    pending.push_back(probe);
  }
  // A row outside the record may still write into it: the batches start from what it holds now.
  if (sentOutside) current = session.TakeDump();

  const auto stopAsked = [&] { return options.stop && options.stop->load(); };
  const auto report = [&](size_t undecided) {
    if (options.progress) options.progress(result.rows.size() - undecided, result.rows.size());
  };
  // Rows whose field did not take their value and whose value turned up nowhere else.
  std::vector<Probe> unclear;
  // The stop is looked at between batches, so a batch once sent is still read back and judged.
  while (!pending.empty() && !stopAsked()) {
    const std::vector<std::pair<Probe, int32_t>> batch = PlanBatch(pending, current);
    std::vector<std::pair<Probe, InstrumentAnswer>> sent;
    for (const auto& [probe, value] : batch) {
      RowCheck& check = result.rows[probe.index];
      check.testValue = value;
      // Queued rows arrive with an empty detail, so text in it afterwards means that the send path
      // threw and no answer exists.
      const InstrumentAnswer answer = session.SendValue(check.row, value, check.detail);
      if (!check.detail.empty())
        check.status = AddressStatus::Unsendable;
      else if (IsRefusal(answer))
        Refuse(check, answer);
      else
        sent.emplace_back(probe, answer);
    }
    const ProgramRecord after = session.TakeDump();
    const std::vector<int> changed = session.ChangedRows(current, after);
    for (const auto& [probe, answer] : sent) {
      RowCheck& check = result.rows[probe.index];
      if (ReadField(after, *probe.field) == check.testValue) {
        check.status = AddressStatus::Confirmed;
        continue;
      }
      std::vector<int> holding;
      // Only fields that changed count, so one that merely held the value before is no suspect. If
      // row 4 sent 5, its own field did not take it and row 9 alone went from 2 to 5, then row 4's
      // address reaches row 9.
      for (int row : changed)
        if (row != check.row && ReadField(after, *layout.ForRow(row)) == check.testValue) holding.push_back(row);
      if (holding.size() == 1)
        MoveTo(check, holding);
      else
        unclear.push_back(probe);
    }
    current = after;
    // Waiting and unclear rows both count as undecided: 10 rows with 3 pending and 2 unclear
    // report 5 of 10.
    report(pending.size() + unclear.size());
  }
  size_t looked = 0;
  for (; looked < unclear.size() && !stopAsked(); ++looked) {
    LookAlone(session, unclear[looked], current, result.rows[unclear[looked].index]);
    report(unclear.size() - looked - 1);
  }
  if (stopAsked()) {
    // Unclear rows before `looked` keep their result and the rest join the untested. If every row
    // was settled before the stop came, the list is empty and the run does not count as stopped.
    pending.insert(pending.end(), unclear.begin() + static_cast<std::ptrdiff_t>(looked), unclear.end());
    result.stopped = !pending.empty();
    for (const Probe& probe : pending) {
      result.rows[probe.index].status = AddressStatus::Untestable;
      result.rows[probe.index].detail = "the check was stopped";
    }
  }

  // Reached after a stop as well, since the loops above only break off.
  session.SendMessage(BuildProgramDump(session.Original(), options.channel));
  for (const auto& [row, value] : options.heldValues) {
    std::string problem;
    session.SendValue(row, value, problem);
  }
  // One more dump, so the result rests on what the instrument holds and not on the sends having
  // worked.
  result.restored = session.TakeDump() == session.Original();
  return result;
}

std::string CheckSummary(const AddressCheckResult& result) {
  const auto confirmed = std::count_if(result.rows.begin(), result.rows.end(),
                                       [](const RowCheck& c) { return c.status == AddressStatus::Confirmed; });
  // Rows of every status count in the total, so untested and unsendable ones lower the share.
  return std::to_string(confirmed) + " of " + std::to_string(result.rows.size()) + " confirmed";
}

std::string StatusText(const Table& Datagrid, const RowCheck& check) {
  switch (check.status) {
    case AddressStatus::Confirmed:
      return "confirmed";
    case AddressStatus::MovedOther: {
      std::string text = "moved another field (";
      for (size_t i = 0; i < check.movedTo.size(); ++i)
        text += (i ? ", row " : "row ") + std::to_string(check.movedTo[i]) + " " +
                Datagrid.Cell(DefCol::Name, check.movedTo[i]);
      return text + ")";
    }
    case AddressStatus::NoEffect:
      return "no effect";
    case AddressStatus::Refused:
      return "refused";
    case AddressStatus::Completed:
      return "completed (not in the record)";
    case AddressStatus::NoAnswer:
      return "no answer (not in the record)";
    case AddressStatus::Unsendable:
      return "not sent";
    case AddressStatus::Untestable:
      return "not tested";
  }
  return "";
}

}  // namespace vexmora
