/*
 * Finds a row's address and record field by comparing the sound before and after the user's move.
 * A dump fills before_, a parameter change fills move_, and the dump after it goes to Place, which
 * learns the row, asks for another move or reports why not. TakeParamChange and TakeDump advance
 * phase_; Request gives a dump request while phase_ wants a dump and none is out. Enter starts a
 * row and keeps before_, so the dump that ends one row can open the next.
 */
#include "AddressLearn.h"

#include <algorithm>

#include "IntegerText.h"
#include "LayoutLearn.h"
#include "RowHeadings.h"
#include "LearnTable.h"
#include "ParameterTables.h"
#include "ValueCodes.h"

namespace vexmora {

namespace {

std::string RowText(const Table& Datagrid, int row) {
  return "row " + std::to_string(row) + " (" + Datagrid.Cell(DefCol::Name, row) + ")";
}

std::string AddressPair(uint32_t id, uint32_t sub) { return AddressText(id) + " " + AddressText(sub); }

std::string PlaceText(const RecordField& field) {
  return "byte " + std::to_string(field.byte) + " bit " + std::to_string(field.bit) + ", " +
         std::to_string(field.bits) + (field.bits == 1 ? " bit" : " bits");
}

}  // namespace

AddressLearn::AddressLearn(const Table& Datagrid, const RecordLayout& layout, std::vector<int> rows, Table& SyxGrid,
                           int channel)
    : Datagrid_(Datagrid), layout_(layout), SyxGrid_(SyxGrid), channel_(channel) {
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(rows_),
               [&](int r) { return IsOptionRow(Datagrid_, r) || IsScalarRow(Datagrid_, r); });
  // Runs last, because it reads rows_; before_ is still empty, so the walk opens in Before.
  Enter(0);
}

std::optional<int> AddressLearn::Current() const {
  if (position_ >= rows_.size()) return std::nullopt;
  return rows_[position_];
}

std::string AddressLearn::Prompt() const {
  const std::optional<int> row = Current();
  if (!row) return "Every row of the walk has had its turn.";
  const std::string place = InstrumentPlace(Datagrid_, *row);
  switch (phase_) {
    case Phase::Before:
      return "Reading the sound from the instrument; then " + place + ".";
    case Phase::After:
      return "Reading the sound after the move of " + Datagrid_.Cell(DefCol::Name, *row) + ".";
    case Phase::Move:
      break;
  }
  if (places_.empty()) return "On the instrument: " + place + ". Move it.";
  return "Move it once more: " + place + " (" + std::to_string(places_.size()) + " places in the record fit).";
}

// Setting asked_ lets the caller poll: one request goes out, then nothing until TakeDump or
// DumpLost clears it.
std::vector<uint8_t> AddressLearn::Request() {
  if (!Current() || phase_ == Phase::Move || asked_) return {};
  asked_ = true;
  return BuildProgramDumpRequest(channel_);
}

// Needs a current row. TakeParamChange treats all refusals alike, so the order of the tests only
// picks which reason the user sees.
std::optional<std::string> AddressLearn::Refusal(const ReceivedParamChange& change, int32_t value) const {
  const int row = *Current();
  if (const std::optional<int> other = RowWithAddress(SyxGrid_, change.a, change.b, row))
    return AddressPair(change.a, change.b) + " is the address of " + RowText(Datagrid_, *other) +
           ", learnt already: not taken for " + RowText(Datagrid_, row) + ".";
  const int32_t low = ReadIntegerCell(Datagrid_, DefCol::Low, row);
  const int32_t high = ReadIntegerCell(Datagrid_, DefCol::High, row);
  if (value < low || value > high)
    return "The value " + std::to_string(value) + " at " + AddressPair(change.a, change.b) + " does not fit " +
           RowText(Datagrid_, row) + ", " + std::to_string(low) + "..." + std::to_string(high) + ": not taken.";
  if (phase_ == Phase::After && (change.a != move_.id || change.b != move_.sub))
    return "Another parameter moved, at " + AddressPair(change.a, change.b) + ", before the sound after the move of " +
           AddressPair(move_.id, move_.sub) + " was read: move " + Datagrid_.Cell(DefCol::Name, row) + " alone.";
  if (phase_ == Phase::Before) return "Moved before the sound was read: not taken; move it again.";
  return std::nullopt;
}

LearnStep AddressLearn::TakeParamChange(const uint8_t* bytes, size_t length) {
  const std::optional<ReceivedParamChange> change = ParseParamChange(bytes, length, channel_);
  if (!change) {
    // Trying the other channels tells a wrong channel setting from a message that is no parameter
    // change at all.
    for (int other = kFirstChannel; other <= kLastChannel; ++other)
      if (other != channel_ && ParseParamChange(bytes, length, other))
        return {LearnStep::Reported, "A parameter change on channel " + std::to_string(other) +
                                         ", not on the instrument's channel " + std::to_string(channel_) +
                                         ": not taken."};
    return {};
  }
  const std::optional<int> row = Current();
  if (!row) return {};
  const int32_t value = DecodeValue(change->hi, change->lo, IsOptionRow(Datagrid_, *row));
  if (const std::optional<std::string> refusal = Refusal(*change, value)) {
    // The instrument's sound has changed: the dump before the next move is read again.
    ReadAgain();
    return {LearnStep::Reported, *refusal};
  }
  if (phase_ == Phase::After) {
    // A knob sends a change for each step: the last one counts.
    move_.value = value;
    // With a request already out, its dump may still hold the earlier step: if 40 was taken, the
    // request sent and 41 follows, that dump must not be matched with 41.
    stale_ = asked_;
    return {LearnStep::Taken, ""};
  }
  move_ = {change->a, change->b, value};
  phase_ = Phase::After;
  return {LearnStep::Taken, ""};
}

LearnStep AddressLearn::TakeDump(const ProgramRecord& record) {
  asked_ = false;
  if (!Current()) return {};
  switch (phase_) {
    case Phase::Before:
    case Phase::Move:
      // The sound as it is now, before the next move.
      before_ = record;
      phase_ = Phase::Move;
      return {LearnStep::Taken, ""};
    case Phase::After:
      break;
  }
  if (stale_) {
    // This dump may predate the move's last step.
    stale_ = false;
    // phase_ stays After and asked_ is already false, so Request asks for a fresh dump of the same
    // move.
    return {LearnStep::Taken, ""};
  }
  // before_ is set here, since After is entered only from Move. It is copied first because the new
  // dump then replaces it.
  const ProgramRecord before = *before_;
  before_ = record;
  phase_ = Phase::Move;
  return Place(before, record);
}

LearnStep AddressLearn::Place(const ProgramRecord& before, const ProgramRecord& after) {
  const int row = *Current();
  const std::string& name = Datagrid_.Cell(DefCol::Name, row);
  const std::vector<RecordBit> changed = ChangedBits(before, after);
  const std::pair<uint32_t, uint32_t> address{move_.id, move_.sub};
  // Places found at one address say nothing about another, so a move at a new address starts with
  // no candidates.
  if (placesOf_ != address) {
    places_.clear();
    placesOf_ = address;
  }
  // Without candidates, an unchanged record is taken to mean that the dump does not hold the
  // parameter: only the address is learnt.
  if (changed.empty()) {
    if (places_.empty()) return Learn(nullptr);
    return {LearnStep::Again, "The sound did not change: move " + name + " to another value."};
  }
  const std::vector<RecordField> learnt = LearntFields(SyxGrid_, row);
  // Returning from here leaves places_ alone, so earlier moves at this address still count.
  for (const RecordField& field : learnt) {
    const std::vector<RecordBit> bits = FieldBits(field);
    for (const RecordBit& at : changed)
      if (std::find(bits.begin(), bits.end(), at) != bits.end())
        return {LearnStep::Reported, "The move changed the field of " + RowText(Datagrid_, field.row) +
                                         ", learnt already, at byte " + std::to_string(at.byte) + ": not taken for " +
                                         RowText(Datagrid_, row) + "; move " + name + " alone."};
  }
  std::vector<RecordField> fits = FittingPlaces(shape_, changed, after, move_.value, learnt);
  std::string disagree;
  // Only places that fit the earlier moves as well stay: three from the first move and four from
  // the second with one in common leave that one, and the row is learnt. With none in common, the
  // new move's places stand alone.
  if (!places_.empty()) {
    std::vector<RecordField> both = SamePlaces(places_, fits);
    if (both.empty())
      disagree = "The moves so far fit no one place: this move starts again. ";
    else
      fits = std::move(both);
  }
  if (fits.empty()) {
    places_.clear();
    return {LearnStep::Reported, "No field of " + std::to_string(shape_.bits) + " bits holds " +
                                     std::to_string(move_.value) + " and the " + std::to_string(changed.size()) +
                                     " bits that changed: not taken; move " + name + " alone."};
  }
  if (fits.size() == 1) return Learn(&fits.front());
  // Stored before Prompt is called, because its text gives places_.size().
  places_ = std::move(fits);
  return {LearnStep::Again, disagree + Prompt()};
}

LearnStep AddressLearn::Learn(const RecordField* field) {
  const int row = *Current();
  WriteLearntRow(SyxGrid_, row, move_.id, move_.sub, field);
  const std::string text = "Learnt " + RowText(Datagrid_, row) + ": " + AddressPair(move_.id, move_.sub) + ", " +
                           (field ? PlaceText(*field) : "not in the dump") + ".";
  Enter(position_ + 1);
  return {LearnStep::MovedOn, text};
}

void AddressLearn::Skip() {
  if (!Current()) return;
  // A move still waiting for its dump has left before_ out of date, so the next row needs a fresh
  // one.
  if (phase_ == Phase::After) ReadAgain();
  Enter(position_ + 1);
}

// Works from the end of the walk too: with 5 rows, position 5 goes back to 4, the last row.
void AddressLearn::Back() {
  if (position_ == 0) return;
  if (phase_ == Phase::After) ReadAgain();
  Enter(position_ - 1);
}

// Drops the pending move but keeps places_, so a repeated move can still narrow them.
void AddressLearn::ReadAgain() {
  before_.reset();
  phase_ = Phase::Before;
  stale_ = false;
}

void AddressLearn::Enter(size_t position) {
  position_ = std::min(position, rows_.size());
  places_.clear();
  placesOf_.reset();
  stale_ = false;
  phase_ = before_ ? Phase::Move : Phase::Before;
  const std::optional<int> row = Current();
  if (!row) return;
  shape_ = RecordField{};
  shape_.row = *row;
  shape_.name = Datagrid_.Cell(DefCol::Name, *row);
  const int32_t low = ReadIntegerCell(Datagrid_, DefCol::Low, *row);
  const int32_t high = ReadIntegerCell(Datagrid_, DefCol::High, *row);
  shape_.isSigned = low < 0;
  const RecordField* known = layout_.ForRow(*row);
  // The layout's width wins where it places the row in the record; otherwise the row's own range
  // decides.
  shape_.bits = known && known->InRecord() ? known->bits : SmallestWidth(low, high);
}

}  // namespace vexmora
