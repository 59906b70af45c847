/*
 * Builds an HTML page as strings and hands it to a TextWriter. HtmlText decides for a whole string
 * whether it is UTF-8 or one byte a character, then decodes it and writes each character back as
 * UTF-8 with markup escaped. HtmlPage collects finished pieces in body_ in the order of the calls;
 * Finish puts the head and the style sheet around them and converts the line ends. The style sheet
 * also draws the charts, which carry only its class names and their series colours.
 */
#include "common/htmlpage.h"

#include <algorithm>

#include "common/textfile.h"

namespace krokit {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// What the Windows code page puts at 0x80..0x9F; 0 where it puts nothing.
constexpr char16_t kWindows80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code point 0xE9 comes out as C3 A9. Nothing is checked here: surrogates and values above
// 0x10FFFF must be kept out by the caller, as Utf8Length does for decoded text.
void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none
// (a sequence cut off by the end of `bytes` included).
std::size_t Utf8Length(std::string_view bytes, std::size_t at, char32_t& c) {
  // A plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
  const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned lead = byte(at);
  std::size_t length = 0;
  char32_t least = 0;
  // C0 and C1 could only begin overlong forms, and F5 upward would pass 0x10FFFF, so none of them
  // is a lead. `least` is the smallest code point that needs the given length.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800, c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000, c = lead & 0x07;
  } else {
    return 0;
  }
  // Has to come before the loop, which would otherwise read past the view.
  if (at + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  // E0 80 AF decodes to 0x2F, below 0x800, and is refused as overlong. After a return of 0, c may
  // hold a partial value, so look at the length first.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

// True when `bytes` hold at least one multi-byte UTF-8 sequence and nothing else
// above ASCII but, at their very end, the first bytes of one (a name cut to its
// first 15 bytes may cut a character).
bool IsUtf8(std::string_view bytes, std::size_t& end) {
  bool multi = false;
  end = bytes.size();
  for (std::size_t at = 0; at < bytes.size();) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    char32_t c = 0;
    const std::size_t length = Utf8Length(bytes, at, c);
    if (length == 0) {
      // A tail of at most three bytes, a possible lead and then continuation bytes, may be a cut
      // character. It does not prove UTF-8 by itself: "Jos" and a final E9 is ordinary Latin-1, so
      // the answer stays with `multi`, whether a whole sequence came before.
      const bool cutAtEnd =
          bytes.size() - at < 4 && static_cast<unsigned char>(bytes[at]) >= 0xC2 &&
          std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1, bytes.end(),
                      [](char b) { return (static_cast<unsigned char>(b) & 0xC0) == 0x80; });
      if (!cutAtEnd) return false;
      end = at;
      return multi;
    }
    multi = true;
    at += length;
  }
  // Pure ASCII gives false as well, which does no harm: the byte-by-byte path in HtmlText writes
  // the same output for it.
  return multi;
}

// The characters that mean something in HTML text and attribute values.
struct Reference {
  char32_t character;
  const char* text;
};
constexpr Reference kReferences[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};

// Each input character is replaced once, so the & of an inserted reference is not escaped again.
// Text that has already been through HtmlText would be escaped twice.
void PutCharacter(std::string& out, char32_t c) {
  for (const Reference& reference : kReferences) {
    if (c == reference.character) {
      out += reference.text;
      return;
    }
  }
  // Tested before the control range, which would turn these three into U+FFFD.
  if (c == '\t' || c == '\n' || c == '\r') {
    c = ' ';  // the page's line ends are its own
  } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
    c = kReplacement;
  }
  PutUtf8(out, c);
}

}  // namespace

std::string HtmlText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  std::size_t end = 0;
  if (IsUtf8(bytes, end)) {
    // Stops at `end`, not at the size, and so drops a character cut off at the end of the text.
    for (std::size_t at = 0; at < end;) {
      char32_t c = static_cast<unsigned char>(bytes[at]);
      // Utf8Length returns 0 for ASCII, which would leave the loop standing still, so those bytes
      // take length 1 here.
      const std::size_t length = c < 0x80 ? 1 : Utf8Length(bytes, at, c);
      PutCharacter(out, c);
      at += length;
    }
    return out;
  }
  for (const char b : bytes) {
    const unsigned byte = static_cast<unsigned char>(b);
    char32_t c = byte;
    // Byte 0x80 becomes 0x20AC; 0x81 has a 0 in the table and becomes U+FFFD. From 0xA0 up the
    // byte is its own code point.
    if (byte >= 0x80 && byte < 0xA0)
      c = kWindows80[byte - 0x80] ? kWindows80[byte - 0x80] : kReplacement;
    PutCharacter(out, c);
  }
  return out;
}

// Strips spaces only, not tabs, and leaves those between words. The result points into the
// caller's bytes and must not outlive them.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // For a text that is all blanks substr would throw on this position.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Captions, heads and cells are escaped here, so callers pass raw bytes.
std::string TableHtml(const HtmlTable& table) {
  std::string out = "<div class=\"scroll\">\n<table";
  if (!table.className.empty()) out += " class=\"" + HtmlText(table.className) + '"';
  out += ">\n";
  if (!table.caption.empty()) out += "<caption>" + HtmlText(table.caption) + "</caption>\n";
  out += "<thead><tr>";
  for (const HtmlTable::Column& column : table.columns)
    out +=
        std::string(column.numeric ? "<th class=\"n\">" : "<th>") + HtmlText(column.head) + "</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (const std::vector<std::string>& row : table.rows) {
    out += "<tr>";
    for (std::size_t c = 0; c < row.size(); ++c) {
      // A row may be longer than the head: its extra cells have no column to ask and are set as
      // text. A shorter row is not padded.
      const bool numeric = c < table.columns.size() && table.columns[c].numeric;
      out += std::string(numeric ? "<td class=\"n\">" : "<td>") + HtmlText(row[c]) + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</div>\n";
  return out;
}

namespace {

// Ink on paper and on a phone alike: no colours the chart's lines do not need,
// wide tables scroll inside their box on a narrow screen and break across pages
// on paper.
constexpr const char* kStyleSheet = R"(
:root { color-scheme: light; }
body { font: 15px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, sans-serif;
  color: #1a1a1a; background: #fff; margin: 0 auto; max-width: 64rem; padding: 0 1rem 2rem; }
h1 { font-size: 1.55rem; margin: 1.2rem 0 0.4rem; }
h2 { font-size: 1.25rem; margin: 2rem 0 0.3rem; padding-top: 0.8rem; border-top: 2px solid #ccc; }
p { margin: 0.3rem 0; }
.scroll { overflow-x: auto; max-width: 100%; }
table { border-collapse: collapse; margin: 0.4rem 0 1.2rem; font-variant-numeric: tabular-nums;
  min-width: min(100%, 32rem); }
caption { text-align: left; font-weight: 600; padding: 0.3rem 0; }
th, td { padding: 0.2rem 0.6rem; border-bottom: 1px solid #ddd; text-align: left; white-space: nowrap; }
thead th { border-bottom: 2px solid #999; }
.n { text-align: right; }
tbody tr:nth-child(even) { background: #f6f6f6; }
figure.chart { margin: 0.8rem 0 1.2rem; }
figcaption { font-weight: 600; margin-bottom: 0.3rem; }
svg.plot { display: block; width: 100%; min-width: 30rem; max-width: 52rem; height: auto; }
svg.plot text { font: 12px system-ui, sans-serif; fill: #333; }
svg.plot text.title { font-size: 13px; fill: #1a1a1a; }
.grid { stroke: #e3e3e3; stroke-width: 1; fill: none; }
.axis { stroke: #555; stroke-width: 1.2; fill: none; }
.zero { stroke: #999; stroke-width: 1; stroke-dasharray: 3 3; fill: none; }
polyline.series { fill: none; stroke-width: 2.2; stroke-linejoin: round; }
.legend { list-style: none; padding: 0; margin: 0.4rem 0; display: flex; flex-wrap: wrap; gap: 0.2rem 1.2rem; }
.legend li { display: flex; align-items: center; gap: 0.35rem; }
.legend svg { flex: none; }
@media (max-width: 40rem) {
  body { font-size: 14px; padding: 0 0.5rem 1.5rem; }
  table { font-size: 13px; }
  th, td { padding: 0.15rem 0.3rem; }
  svg.plot { min-width: 20rem; }
  svg.plot text { font-size: 20px; }
  svg.plot text.title { font-size: 21px; }
}
@media print {
  body { max-width: none; font-size: 10pt; padding: 0; }
  .scroll { overflow: visible; }
  tbody tr:nth-child(even) { background: none; }
  table { font-size: 9pt; }
  th, td { padding: 0.1rem 0.4rem; }
  h2 { break-after: avoid; }
  figure.chart, tr, caption { break-inside: avoid; }
  svg.plot { min-width: 0; max-width: 100%; }
}
)";

}  // namespace

// The title is kept as raw bytes; Finish escapes it at both places it is used.
HtmlPage::HtmlPage(std::string_view title) : title_(title) {}

// Closing the open section first keeps sections from nesting. Whatever is added before the first
// one stands directly in the page's main element.
void HtmlPage::Section(std::string_view heading) {
  if (inSection_) body_ += "</section>\n";
  body_ += "<section>\n<h2>" + HtmlText(heading) + "</h2>\n";
  inSection_ = true;
}

void HtmlPage::Paragraph(std::string_view text) { body_ += "<p>" + HtmlText(text) + "</p>\n"; }

std::string HtmlPage::Finish() {
  if (inSection_) body_ += "</section>\n";
  // With the flag cleared, a second call adds no further closing tag and returns the same page.
  inSection_ = false;
  // The style sheet goes in unescaped, as references are not decoded inside a style element; body_
  // was escaped piece by piece when it was added.
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" +
      HtmlText(title_) + "</title>\n<style>" + kStyleSheet +
      "</style>\n</head>\n<body>\n<main>\n<h1>" + HtmlText(title_) + "</h1>\n" + body_ +
      "</main>\n</body>\n</html>\n";
  std::string lines;
  lines.reserve(page.size() + page.size() / 16);
  // One pass over the whole page lets the pieces end their lines with a bare LF. Text that went
  // through HtmlText brings no CR of its own, as that has become a blank.
  for (const char c : page) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

// Converts nothing itself: the document should come from Finish, with its line ends and encoding
// already settled.
void WriteHtmlFile(std::string_view name, std::string_view document) {
  TextWriter file;
  file.Create(name);
  file.Write(document);
  file.Close();
}

}  // namespace krokit
