/*
 * Turns rows of a table into results by asking a Lookup, either for an address's reading or for
 * the places of a seven-digit code. ConvertRow handles one row: it joins or normalises the cells,
 * then fills the reading and, when a code is checked, the agreement. ConvertRows spreads that over
 * worker threads that share a chunk counter, a limit, a stop flag and the first failure under one
 * mutex, while the calling thread decides how far they may run. The text and counting functions at
 * the end only read finished results.
 */
#include "Conversion.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace addresslist {

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }

// Takes in the katakana long vowel marks too (U+30FC and half-width U+FF70), which look like a
// hyphen in a typed code.
bool IsHyphen(char16_t c) {
  return c == u'-' || c == u'\u2010' || c == u'\u2011' || c == u'\u2012' || c == u'\u2013' || c == u'\u2014' ||
         c == u'\u2015' || c == u'\u2212' || c == u'\u30FC' || c == u'\uFF0D' || c == u'\uFF70';
}

// Several places' texts in one cell: each different text once, in order, joined by ／.
std::u16string Distinct(const std::vector<address::CodePlace>& places, std::u16string address::CodePlace::*field) {
  // The search is linear and keeps first-seen order: two places in one prefecture give that
  // prefecture once, but their two town areas joined.
  std::vector<std::u16string> seen;
  for (const address::CodePlace& place : places)
    if (std::find(seen.begin(), seen.end(), place.*field) == seen.end()) seen.push_back(place.*field);
  std::u16string joined;
  for (const std::u16string& text : seen) {
    if (!joined.empty()) joined += u'／';
    joined += text;
  }
  return joined;
}

address::Reading PlacesReading(const Lookup& lookup, std::u16string_view codeText) {
  address::Reading reading;
  std::optional<std::string> code = SevenDigits(codeText);
  if (!code) {
    reading.reason = address::Reason::BadInput;
    return reading;
  }
  std::vector<address::CodePlace> places = lookup.PlacesOf(*code);
  // Stored before the places are looked at, so an unlisted code still comes back in its normalised
  // form.
  reading.codes.push_back(*code);
  if (places.empty()) {
    reading.reason = address::Reason::Unlisted;
    return reading;
  }
  reading.verdict = places.size() == 1 ? address::Verdict::Match : address::Verdict::Ambiguous;
  reading.prefecture = Distinct(places, &address::CodePlace::prefecture);
  reading.city = Distinct(places, &address::CodePlace::city);
  reading.townArea = Distinct(places, &address::CodePlace::townArea);
  reading.name = Distinct(places, &address::CodePlace::name);
  return reading;
}

// An ambiguous reading agrees when the code is any one of its candidates. A reading that stops at
// the city, or finds nothing, can neither confirm nor refute a code, and nor can a cell that holds
// no valid code.
Agreement Check(const address::Reading& reading, const std::optional<std::string>& code) {
  if (!code) return Agreement::Undecided;
  bool listed = std::find(reading.codes.begin(), reading.codes.end(), *code) != reading.codes.end();
  switch (reading.verdict) {
    case address::Verdict::Match:
    case address::Verdict::Ambiguous:
      return listed ? Agreement::Agrees : Agreement::Differs;
    default:
      return Agreement::Undecided;
  }
}

// The threads that convert a long table's rows: a few, one a core.
constexpr unsigned kMostWorkers = 4;

// Returns a reference, so the empty text is static and outlives the call. Columns::code defaults
// to -1, which lands here as an empty cell and then fails in SevenDigits.
const std::u16string& Cell(const Row& row, int column) {
  static const std::u16string empty;
  return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[static_cast<std::size_t>(column)] : empty;
}

}  // namespace

std::optional<std::string> SevenDigits(std::u16string_view text) {
  std::string digits;
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  if (i < text.size() && text[i] == u'〒') ++i;
  // One hyphen is accepted, and only after a digit; a second one ends the loop and so rejects the
  // text.
  bool hyphen = false;
  for (; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'0' && c <= u'9')
      digits += static_cast<char>(c);
    else if (c >= u'０' && c <= u'９')
      digits += static_cast<char>('0' + (c - u'０'));
    else if (IsHyphen(c) && !hyphen && !digits.empty())
      hyphen = true;
    else
      break;
  }
  while (i < text.size() && IsSpace(text[i])) ++i;
  // Anything left after the trailing spaces rejects the whole cell: 100-0005 followed by a town
  // name is no code, and neither is 100 0005 with a space inside.
  if (i != text.size()) return std::nullopt;
  // 600000 becomes 0600000. With a hyphen the text was not a number that lost its zero, so 60-0000
  // is refused.
  if (digits.size() == 6 && !hyphen) digits.insert(0, 1, '0');
  if (digits.size() != 7) return std::nullopt;
  return digits;
}

std::u16string AddressOf(const Row& row, const std::vector<int>& columns) {
  std::u16string address;
  for (int column : columns) {
    const std::u16string& text = Cell(row, column);
    // Skipping empty cells avoids doubled spaces: A, empty, B gives "A B".
    if (text.empty()) continue;
    if (!address.empty()) address += u' ';
    address += text;
  }
  return address;
}

RowResult ConvertRow(const Lookup& lookup, const Row& row, const Columns& columns) {
  // The agreement stays NotAsked unless a code is checked, and NeedsLook relies on that to choose
  // its test.
  RowResult result;
  switch (columns.direction) {
    case Direction::AddressToCode:
      result.reading = lookup.Read(AddressOf(row, columns.address));
      break;
    case Direction::CodeToAddress:
      result.reading = PlacesReading(lookup, Cell(row, columns.code));
      break;
    case Direction::CheckCode:
      result.reading = lookup.Read(AddressOf(row, columns.address));
      result.agreement = Check(result.reading, SevenDigits(Cell(row, columns.code)));
      break;
  }
  return result;
}

std::vector<RowResult> ConvertRows(const Lookup& lookup, const Table& table, std::size_t first, const Columns& columns,
                                   const std::function<bool(std::size_t)>& keepGoing) {
  const std::size_t count = first < table.size() ? table.size() - first : 0;
  // Rounds up so that a short last chunk counts: 600 rows make 3 chunks, no rows make none and
  // start no worker.
  const std::size_t chunks = (count + kRowsPerStep - 1) / kRowsPerStep;
  // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 1.
  const std::size_t workerCount =
      std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), kMostWorkers, chunks});
  // Full size from the start: workers write to separate elements without the lock, so the vector
  // must not be resized until they are joined.
  std::vector<RowResult> results(count);
  // Workers take chunks of kRowsPerStep rows in order; this thread waits for the chunks in order
  // and asks keepGoing before each, as one thread converting row by row would: the rows done are
  // always the first ones and their results the same, whatever the workers' pace. Workers run at
  // most two chunks each ahead of the last keepGoing let go, so that a stop is soon.
  std::mutex mutex;
  std::condition_variable chunkDone, chunkAllowed;
  // vector<bool> packs its flags into shared words, so even different chunks' flags must be set
  // under the lock.
  std::vector<bool> done(chunks);  // guarded by mutex, as are the four below
  std::size_t next = 0, allowed = 0;
  bool stop = false;
  std::exception_ptr failure;
  auto work = [&] {
    for (;;) {
      std::size_t chunk = 0;
      {
        std::unique_lock lock(mutex);
        chunkAllowed.wait(lock, [&] { return stop || next == chunks || next < allowed; });
        if (stop || next == chunks) return;
        chunk = next++;
      }
      // An exception leaving a thread's function would end the program, so it is carried to the
      // calling thread instead.
      std::exception_ptr failed;
      try {
        for (std::size_t i = chunk * kRowsPerStep; i < std::min(count, (chunk + 1) * kRowsPerStep); ++i)
          results[i] = ConvertRow(lookup, table[first + i], columns);
      } catch (...) {
        failed = std::current_exception();
      }
      {
        std::lock_guard lock(mutex);
        done[chunk] = true;
        if (failed && !failure) failure = failed;
      }
      chunkDone.notify_all();
    }
  };
  std::vector<std::thread> workers;
  // Needed on every way out: the workers hold references to the locals above, and destroying a
  // thread not yet joined ends the program. The flag is set under the mutex so that a worker about
  // to wait cannot miss it.
  auto stopWorkers = [&] {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    chunkAllowed.notify_all();
    for (std::thread& worker : workers) worker.join();
  };
  std::size_t converted = count;
  try {
    while (workers.size() < workerCount) workers.emplace_back(work);
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
      // Asked without the lock held, so a slow callback does not block the workers. The first call
      // gets 0; false at chunk 2 keeps 512 rows.
      if (keepGoing && !keepGoing(chunk * kRowsPerStep)) {
        converted = chunk * kRowsPerStep;
        break;
      }
      std::unique_lock lock(mutex);
      // With 4 workers, chunks 0 to 7 may start while chunk 0 is awaited, and chunk 8 once chunk 1
      // is.
      allowed = std::min(chunks, chunk + 2 * workerCount);
      chunkAllowed.notify_all();
      // A failure in any chunk ends the wait, even if this chunk is unfinished.
      chunkDone.wait(lock, [&] { return done[chunk] || failure; });
      if (failure) break;
    }
  } catch (...) {
    stopWorkers();
    throw;
  }
  stopWorkers();
  // The workers are joined, so no lock is needed. A failure discards all results, even after a
  // stop by keepGoing.
  if (failure) std::rethrow_exception(failure);
  // Drops rows that workers had converted beyond the stopping point.
  results.resize(converted);
  return results;
}

std::u16string_view VerdictText(const RowResult& result) {
  if (result.picked) return u"選択済み";
  switch (result.reading.verdict) {
    case address::Verdict::Match:
      return u"一致";
    case address::Verdict::Ambiguous:
      return u"候補あり";
    case address::Verdict::City:
      return u"市区町村まで";
    case address::Verdict::None:
      break;
  }
  return u"不明";
}

std::u16string_view ReasonText(address::Reason reason) {
  switch (reason) {
    case address::Reason::None:
      break;
    case address::Reason::Unlisted:
      return u"掲載なし";
    case address::Reason::NeedsNotes:
      return u"番地で分かれる";
    case address::Reason::ExtraText:
      return u"余分な文字あり";
    case address::Reason::CodeDiffers:
      return u"〒の番号と違う";
    case address::Reason::UnknownCity:
      return u"市区町村が不明";
    case address::Reason::BadInput:
      return u"読めない入力";
    case address::Reason::Latin:
      return u"ローマ字は未対応";
  }
  return u"";
}

std::u16string_view AgreementText(Agreement agreement) {
  switch (agreement) {
    case Agreement::NotAsked:
      break;
    case Agreement::Agrees:
      return u"一致";
    case Agreement::Differs:
      return u"不一致";
    case Agreement::Undecided:
      return u"判定できず";
  }
  return u"";
}

// For a checked code only the agreement counts: an ambiguous address whose candidates include the
// code needs no look.
bool NeedsLook(const RowResult& result) {
  if (result.agreement != Agreement::NotAsked) return result.agreement != Agreement::Agrees;
  return result.reading.verdict != address::Verdict::Match && !result.picked;
}

Counts CountResults(const std::vector<RowResult>& results) {
  Counts counts;
  for (const RowResult& result : results) {
    // The enum values serve as indexes, so a new enumerator needs a larger array in Counts. A
    // picked row is also counted under its original verdict.
    ++counts.verdicts[static_cast<std::size_t>(result.reading.verdict)];
    ++counts.agreements[static_cast<std::size_t>(result.agreement)];
    if (result.picked) ++counts.picked;
  }
  return counts;
}

}  // namespace addresslist
