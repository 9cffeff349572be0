// Values given to a single-line dialog entry and the text read back, the
// same on every full layer: line feeds stay, carriage returns do not.
#ifndef ORBELUNE_TESTS_SUPPORT_ENTRY_VALUES_H
#define ORBELUNE_TESTS_SUPPORT_ENTRY_VALUES_H

namespace entry_values {

struct Case {
  const char *set;
  const char *get;
};

inline constexpr Case kCases[] = {
    {"unit circle", "unit circle"},
    {"\xce\xb8 \xcf\x86 \xcf\x80", "\xce\xb8 \xcf\x86 \xcf\x80"},  // θ φ π
    {"", ""},
    {"a\r\nb\rc", "a\nbc"},
    {"\r\r", ""},
    {"one\ntwo\n", "one\ntwo\n"},
    {"tab\there", "tab\there"},
};

}  // namespace entry_values

#endif
