#pragma once
// Text from a file as it stands on a page: escaped, in UTF-8.

#include <string>
#include <string_view>

namespace krokit {

// `bytes` as HTML text in UTF-8. Bytes that already form UTF-8 stand as they are;
// otherwise every byte is Latin-1, as PBN files are written (0x80..0x9F read the
// way browsers read a Latin-1 page, as the Windows code page has them). &, <, >,
// " and ' become references; tab, CR and LF blanks (the page's line ends are its
// own), other control characters and noncharacters (U+FFFF, U+FDD0, ...) U+FFFD.
std::string HtmlText(std::string_view bytes);

// `text` without the blanks a report pads names with.
std::string_view TrimBlanks(std::string_view text);

}  // namespace krokit
