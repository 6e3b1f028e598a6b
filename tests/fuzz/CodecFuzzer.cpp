// The code page 932 codec on any bytes and any UTF-16 text: one decode and encode gives the
// canonical form, from which decoding and encoding again change nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const std::u16string decoded = platform::AnsiToUnicode(bytes);
  const std::string encoded = platform::UnicodeToAnsi(decoded);
  FUZZ_CHECK(platform::AnsiToUnicode(encoded) == decoded);
  FUZZ_CHECK(platform::CanonicalAnsi(bytes) == encoded);
  FUZZ_CHECK(platform::IsCanonicalAnsi(encoded));
  FUZZ_CHECK(platform::IsCanonicalAnsi(bytes) == (bytes == encoded));

  // The same bytes as UTF-16 units: whatever they are, their encoding is canonical.
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  const std::string fromText = platform::UnicodeToAnsi(text);
  FUZZ_CHECK(platform::UnicodeToAnsi(platform::AnsiToUnicode(fromText)) == fromText);

  // UTF-8, the file system's encoding: one decode and encode settles as well.
  const std::string utf8 = platform::UnicodeToUtf8(platform::Utf8ToUnicode(bytes));
  FUZZ_CHECK(platform::UnicodeToUtf8(platform::Utf8ToUnicode(utf8)) == utf8);
  return 0;
}
