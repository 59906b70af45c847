// The page writer on names, events and odd bytes, in memory: the input's parts
// (cut at bytes 0) are the page's title, a file's name and event, its players'
// names (one a line) and bytes that make its standings blocks. Every text comes
// out as UTF-8 with no markup character of its own and no control character; the
// chart and the table are UTF-8, the chart holds each name escaped; the whole page (for one
// input in sixteen) is UTF-8 with every line ended by CR LF.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/base/numbers.h"
#include "common/base/text.h"
#include "common/page/htmlpage.h"
#include "common/page/htmltext.h"
#include "common/page/standingspage.h"
#include "fuzz/fuzz_support.h"

namespace {

// The checks of the whole page are not what is fuzzed: no coverage counters in them.
#define KROKIT_NOT_FUZZED __attribute__((no_sanitize("coverage")))

// The length of the UTF-8 sequence at `at`, or 0 where none stands.
KROKIT_NOT_FUZZED std::size_t SequenceAt(std::string_view text, std::size_t at) {
  const unsigned char first = static_cast<unsigned char>(text[at]);
  const std::size_t length = first < 0x80 ? 1 : (first >> 5) == 6 ? 2 : (first >> 4) == 14 ? 3
                             : (first >> 3) == 30 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) >> 6) != 2) return 0;
  return length;
}

KROKIT_NOT_FUZZED bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0, length; at < text.size(); at += length)
    if ((length = SequenceAt(text, at)) == 0) return false;
  return true;
}

// HtmlText's promise: UTF-8, no "<", ">", quote or control byte, every "&" a reference.
void CheckEscaped(std::string_view bytes) {
  const std::string html = krokit::HtmlText(bytes);
  if (!IsUtf8(html)) std::abort();
  for (std::size_t at = 0; at < html.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(html[at]);
    if (c < 0x20 || c == 0x7f || c == '<' || c == '>' || c == '"' || c == '\'') std::abort();
    if (c == '&' && html.find(';', at) == std::string::npos) std::abort();
  }
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t lf = text.find('\n', at);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Blocks from bytes: each byte a row (its record, its total), a byte 0xff ends a block.
krokit::FileStandings StandingsOf(const std::vector<std::string_view>& parts) {
  krokit::FileStandings file;
  file.pbnName = std::string(parts[1]);
  file.listingName = std::string(parts[1]);
  file.eventText = krokit::Bounded(parts[2]);
  for (std::string_view name : Lines(parts[3]))
    if (file.names.size() < 6) file.names.push_back(krokit::Bounded(name, 15));
  krokit::StandingsBlock block;
  for (const char c : parts[4]) {
    if (file.blocks.size() >= 8) break;
    const auto b = static_cast<unsigned char>(c);
    if (b == 0xff || block.rows.size() >= file.names.size()) {
      block.boardNumber = static_cast<std::int16_t>(file.blocks.size() + 1);
      file.blocks.push_back(block);
      block.rows.clear();
      if (b == 0xff) continue;
    }
    if (file.names.empty()) continue;
    krokit::StandingRow row;
    row.record = 1 + static_cast<int>(b % file.names.size());
    row.total = static_cast<signed char>(b) / 4.0;
    row.average = row.total / static_cast<double>(file.blocks.size() + 1);
    row.boardImps = static_cast<signed char>(b);
    block.rows.push_back(row);
  }
  return file;
}

// Every line of the document ended with CR LF.
KROKIT_NOT_FUZZED bool LinesEndWithCrLf(std::string_view document) {
  for (std::size_t lf = document.find('\n'); lf != std::string_view::npos; lf = document.find('\n', lf + 1))
    if (lf == 0 || document[lf - 1] != '\r') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = krokit::fuzz::Parts(data, size, 5);
  for (std::string_view part : parts) CheckEscaped(part);
  const krokit::FileStandings file = StandingsOf(parts);
  const krokit::RowValue value = [](const krokit::StandingRow& row) { return row.total; };
  const krokit::RowText text = [](const krokit::StandingRow& row) { return krokit::RealStr(row.total, 0, 1); };
  const std::string chart = krokit::ChartHtml(krokit::BlocksChart(file, std::string(parts[0]), "Total", value, text));
  const std::string table = krokit::TableHtml(krokit::BlocksTable(file, std::string(parts[2]), "blocks", text));
  if (!IsUtf8(chart) || !IsUtf8(table)) std::abort();
  for (const krokit::Text& name : file.names) {
    const std::string escaped = krokit::HtmlText(krokit::TrimBlanks(name));
    if (chart.find(escaped) == std::string::npos) std::abort();
  }
  // The whole page, with its style sheet, for one input in sixteen (by its size):
  // its fixed part costs more than the rest of a run.
  if (size % 16 == 0) {
    krokit::HtmlPage page(parts[0]);
    page.Section(file.pbnName);
    page.Paragraph(std::string_view(file.eventText));
    page.Chart(krokit::BlocksChart(file, std::string(parts[0]), "Total", value, text));
    page.Table(krokit::BlocksTable(file, std::string(parts[2]), "blocks", text));
    const std::string document = page.Finish();
    if (!IsUtf8(document) || !LinesEndWithCrLf(document)) std::abort();
  }
  if (krokit::RankOrder(file).size() > file.names.size() * 2 + 1) std::abort();
  return 0;
}
